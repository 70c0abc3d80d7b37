/*
 * Fills one shake card and reports its tap. SetValues must succeed before OnReady shows the card,
 * since it stores the reward that OnClick later hands to the controller given by Init.
 */
#include "game/rewards/claims/ShakeReward.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/rewards/claims/ShakeRewardController.h"

namespace Game::Scripts {

using ZorvStudio::RemoteConfigs::RewardType;

// None, Diamond and Ticket are valid but give an empty text, so the card appears without words. On
// false, the text is left untouched.
bool ShakeReward::CardText(RewardType type, int value, std::string& text) {
    switch (type) {
        case RewardType::None:
        case RewardType::Diamond:
        case RewardType::Ticket:
            text.clear();
            return true;
        case RewardType::Money:
            text = engine::StrCat("$", value);
            return true;
        case RewardType::FreeCash:
            text = "FREE CASH";
            return true;
        case RewardType::SuperWorker:
            text = "SUPER WORKER";
            return true;
        case RewardType::GoldPizza:
            text = "GOLD PIZZA";
            return true;
        case RewardType::Hoverboard:
            text = "HOVER BOARD";
            return true;
        case RewardType::Thor:
            text = "THOR";
            return true;
        case RewardType::Boots:
            text = "BOOTS";
            return true;
        case RewardType::Vacuumer:
            text = "MONEY VACUUMER";
            return true;
        default:
            return false;
    }
}

bool ShakeReward::SetValues(const ShakeRewardObject& sro, bool isFree) {
    std::string text;
    // Checked before anything is stored, so a refused reward leaves the card's previous reward,
    // text and marker unchanged.
    if (!CardText(sro.rewardType, sro.value, text)) {
        engine::Log::Error(engine::StrCat("ShakeReward ", gameObject()->name(), ": no card shows a reward of type ",
                                          static_cast<int>(sro.rewardType), "; the card stays hidden."));
        return false;
    }
    _reward = sro;
    if (valueText) valueText->SetText(text);
    if (topObject) topObject->SetActive(!isFree);
    return true;
}

void ShakeReward::OnReady() {
    SetActiveObject(true);
    SetInteractable(true);
}

// The two objects are switched separately, so the face follows the card even if it is not its
// child.
void ShakeReward::SetActiveObject(bool state) {
    if (child) child->SetActive(state);
    gameObject()->SetActive(state);
}

void ShakeReward::SetInteractable(bool state) {
    if (button) button->SetInteractable(state);
}

void ShakeReward::OnClick() {
    ShakeRewardController* controller = _controller.Get();
    if (!controller) return;
    // The tap position is taken from the value text, or from the card itself when it has none.
    const engine::Vector3 at = valueText ? valueText->transform()->position() : transform()->position();
    controller->OnClaimClicked(_reward, at, this);
}

}  // namespace Game::Scripts

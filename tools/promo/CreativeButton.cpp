/*
 * Walks a button through its list of upgrades, charging the wallet at each tap. Init takes the
 * data and subscribes to the wallet, so a change in money leads to UpdateValues, which sets the
 * price, icon and interactable state. A successful click tells the manager, spends the money,
 * moves the index on and refreshes the button.
 */
#include "tools/promo/CreativeButton.h"

#include <string>

#include "engine/core/Log.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tools/promo/ClickPulse.h"
#include "tools/promo/CreativeManager.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;

void CreativeButton::Init(CreativeManager* manager, const Managers::CreativeButtonData* data) {
    _manager = manager;
    if (!data || data->isDisabled || data->upgrades.empty()) {
        if (!data) engine::Log::Warning("CreativeButton '" + gameObject()->name() + "': no button data; hidden.");
        gameObject()->SetActive(false);
        return;
    }
    // A copy, so later edits to the settings' data don't reach a button already started.
    _data = *data;
    _index = 0;
    _cost = _data.upgrades.front().cost;
    UpdateCreativeVisuals();
    if (engine::Button* b = button.Get()) b->onClick.Attach(this, [this] { OnButtonClick(); });
    if (auto* text = topText.Get()) text->SetText(_data.topText);
    if (auto* text = costText.Get()) text->SetText(std::to_string(_cost));
    // The flag prevents a second subscription and tells OnDestroy whether there is anything to
    // detach.
    if (IdleInventory* wallet = IdleInventory::Existing(); wallet && !_isListening) {
        wallet->onMoneyEarned.Attach(this, [this] { UpdateValues(); });
        wallet->onMoneySpent.Attach(this, [this] { UpdateValues(); });
        _isListening = true;
    }
    UpdateValues();
}

void CreativeButton::OnDestroy() {
    if (!_isListening) return;
    if (IdleInventory* wallet = IdleInventory::Existing()) {
        wallet->onMoneyEarned.DetachAll(this);
        wallet->onMoneySpent.DetachAll(this);
    }
}

// The index runs one past the last upgrade: with three upgrades, 3 means sold out, so
// _data.upgrades must not be read before this check.
bool CreativeButton::IsMax() const { return _index >= static_cast<int>(_data.upgrades.size()); }

void CreativeButton::UpdateValues() {
    if (IsMax()) {
        if (engine::GameObject* icon = currencyIconParent.Get()) icon->SetActive(false);
        if (auto* text = costText.Get()) text->SetText("MAX");
        SetInteractable(false);
        return;
    }
    if (engine::GameObject* icon = currencyIconParent.Get()) icon->SetActive(true);
    _cost = _data.upgrades[static_cast<size_t>(_index)].cost;
    if (auto* text = costText.Get()) text->SetText(std::to_string(_cost));
    SetInteractable(!isDisabled && IdleInventory::CanBuy(_cost));
}

void CreativeButton::SetInteractable(bool state) {
    if (engine::Button* b = button.Get()) b->SetInteractable(state);
    for (ImagePair& pair : imagePairs)
        if (engine::Image* image = pair.image.Get()) image->SetSprite(state ? pair.spriteEnable : pair.spriteDisable);
}

void CreativeButton::OnButtonClick() {
    // The pulse plays even when the purchase is then refused.
    PlayClickAnimation();
    if (IsMax() || !IdleInventory::CanBuy(_cost)) return;
    CreativeManager* manager = _manager.Get();
    // The manager is called before the index moves, so index() and cost() still describe the
    // upgrade being bought.
    if (manager) manager->OnButtonClicked(0, _data, this);
    OnClickSuccess();
}

void CreativeButton::OnClickSuccess() {
    if (!_data.soundName.empty())
        if (auto* sounds = Managers::SoundManager::Existing()) sounds->PlaySound(_data.soundName, _data.soundVolume);
    // Spending comes before the refresh because UpdateValues replaces _cost with the next price.
    IdleInventory::SpendMoney(_cost);
    ++_index;
    UpdateValues();
}

void CreativeButton::PlayClickAnimation() {
    engine::Transform* punch = scalePunchTransform.Get();
    CreativeManager* manager = _manager.Get();
    if (!punch || !manager || !manager->item) return;
    PlayClickPulse(*punch, manager->item->UI.clickScaleValue, manager->item->UI.clickScaleDuration, kClickTweenId);
}

void CreativeButton::UpdateCreativeVisuals() {
    CreativeManager* manager = _manager.Get();
    if (!manager || !manager->item) return;
    const Managers::CreativeUISettings& ui = manager->item->UI;
    // currencyType counts from 1: a value of 2 shows moneyObjects[1], and 0 hides them all.
    for (size_t i = 0; i < moneyObjects.size(); ++i)
        if (engine::GameObject* icon = moneyObjects[i].Get())
            icon->SetActive(static_cast<int>(i) == ui.currencyType - 1);
    if (engine::Transform* t = scaleMainTransform.Get()) t->SetLocalScale(engine::Vector3::one * ui.buttonScale);
}

}  // namespace Game::Scripts

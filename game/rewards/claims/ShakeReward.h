#pragma once
// One face-down shake card: it shows its reward's text and, unless free, the advertisement
// marker; a tap hands the card to the controller.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/remote/RewardObject.h"

namespace Game::Scripts {

class ShakeRewardController;

class ShakeReward : public engine::Behaviour {
public:
    using ShakeRewardObject = ZorvStudio::RemoteConfigs::ShakeRewardObject;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> child;      // the card's face
    engine::Ref<engine::GameObject> topObject;  // the advertisement marker
    engine::Ref<engine::TextMeshProUGUI> valueText;

    void Init(ShakeRewardController* controller) { _controller = controller; }
    // False for a type no card can show (logged); the card then stays hidden.
    bool SetValues(const ShakeRewardObject& sro, bool isFree);
    void OnReady();
    // The face and the card together.
    void SetActiveObject(bool state);
    void OnAnyRewardEarned() { SetInteractable(false); }
    void SetInteractable(bool state);
    void OnClick();

    const ShakeRewardObject& reward() const { return _reward; }
    // The card text of a type; false for a type outside the card table.
    static bool CardText(ZorvStudio::RemoteConfigs::RewardType type, int value, std::string& text);

private:
    engine::Ref<ShakeRewardController> _controller;
    ShakeRewardObject _reward;
};

}  // namespace Game::Scripts

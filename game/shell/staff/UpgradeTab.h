#pragma once
// One tab button of the staff screen. Every tab stays clickable; a locked café tab only looks
// disabled, and opening it shows its locked rows.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/staff/CharacterUpgradeUIType.h"
#include "game/shell/staff/UpgradeButton.h"

namespace Game::Scripts {

class CharacterUpgradeCanvas;

class UpgradeTab : public engine::Behaviour {
public:
    static constexpr float kSelectedScale = 1.15f;
    static constexpr float kScaleDuration = 0.25f;

    CharacterUpgradeUIType tabType = CharacterUpgradeUIType::Player;
    UpgradeButton::ImageToggleGroupButton group;
    engine::Ref<engine::GameObject> shiny;  // the shine shown on the selected tab

    void Init(CharacterUpgradeCanvas* canvas);
    void CheckActivity();
    void SetState(bool selected);
    void OnOpen() { CheckActivity(); }
    void OnHide() {}
    void OnDestroy() override;

private:
    void SetActivity(bool state);
    void OnClicked();

    engine::Ref<CharacterUpgradeCanvas> _characterUpgradeCanvas;
    engine::Ref<engine::Button> _boundButton;
};

}  // namespace Game::Scripts

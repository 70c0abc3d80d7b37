#pragma once
// The level's map screen, a full-screen sub-mode. Opening and closing play a curtain: two side
// panels slide in and out while the holder swings. The area popup shows the level's progress; the
// next-area popup only informs. The map counts as open from the start of its opening, when the
// base's entry hides the level's screens and pauses the world offers, until the end of its closing,
// when the base's exit shows them again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/shell/map/ButtonPopupGroup.h"
#include "game/shell/map/PanelVariable.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/managers/ComplexItem.h"

namespace Game::Scripts {

class MapController : public Managers::ComplexItem {
public:
    static constexpr std::string_view ID = "map";
    static constexpr std::string_view HereID = "_here";
    static constexpr std::string_view NextID = "_next";
    static constexpr float kSideMargin = 150.0f;

    std::vector<PanelVariable> panelVariables;  // 0 hides to the left, 1 to the right
    engine::Ref<engine::Button> openerButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> holder;  // the swinging frame
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::TextMeshProUGUI> ratioText;
    engine::Ref<engine::Image> raycastBackground;  // catches touches while a popup shows
    engine::Ref<BuildingManager> buildingManager;
    engine::Vector3 leftRotation, rightRotation, defaultRotation;  // degrees
    float tweenDelay = 0.4f;                                       // the side panels' pause while shown
    float rotateDuration = 0.5f;                                   // the swing's last turn
    std::vector<ButtonPopupGroup> buttonPopupGroups;               // 0: the player's area, 1: the next area

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Only SetAdsDisable changes whether the map counts as open.
    void SetActiveBool(bool) override {}
    engine::Routine EnterRoutine(bool state, float duration) override;
    using ComplexItem::EnterRoutine;

    void OnOpenerClicked();
    void OnExitClicked();
    void OnYourButtonClicked();
    void OnYourButtonPopupButtonClicked();
    void OnYourExitButtonClicked();
    void OnTargetButtonClicked();
    void OnTargetButtonPopupButtonClicked() {}
    void OnTargetExitButtonClicked();

    bool isTweenPlaying() const { return _isTweenPlaying; }

private:
    struct Wiring {
        engine::Ref<engine::Button> button;
        void (MapController::*handler)();
    };
    std::vector<Wiring> Buttons() const;
    void SendMapEvent(std::string_view suffix, std::optional<Managers::EventOutcome> outcome) const;
    void PlayPanelAnimation();
    void Swing();
    void ShowPopup(size_t group);
    void HidePopup(size_t group);
    void SetBackdrop(bool catchesTouches);

    bool _isTweenPlaying = false;
    std::vector<Wiring> _wired;
};

}  // namespace Game::Scripts

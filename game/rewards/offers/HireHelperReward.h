#pragma once
// One hire-helper button: it slides in for `fadeDuration` seconds (paused while a popup, fader or
// sub-mode is open), runs the staff row's rewarded hire when tapped and hides itself when tapped,
// ignored, or when the row reaches its maximum.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/RoomType.h"

namespace ZorvStudio {
class PopupManager;
}  // namespace ZorvStudio

namespace Game::Scripts {

namespace Managers {
class ComplexItem;
}  // namespace Managers

class CharacterUpgradeView;
class HireHelperController;

class HireHelperReward : public engine::MonoBehaviour {
public:
    static constexpr float kHideDelay = 0.1f;

    Managers::RoomType roomType = Managers::RoomType::Factory;
    std::string itemId = "offer_helper";
    float fadeDuration = 20.0f;
    engine::Ref<ZorvStudio::TimerUI> timerUI;
    engine::Ref<ZorvStudio::TimerElement> timerElement;
    engine::Ref<engine::Button> clickButton;
    engine::Ref<CharacterUpgradeView> charUpgradeView;
    engine::Ref<HireHelperController> hireHelperController;  // told when the button goes

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowPopup();
    void OnClicked();
    void OnRewardClicked();
    void OnHide();
    void OnShow();
    void OnTimerFinished();
    bool CanShow() const;
    void SetFadeDuration(float duration) { fadeDuration = duration; }
    void SendNonCompletedEvent(Managers::EventOutcome outcome);

    bool isClickable() const;

private:
    void Subscribe();
    void Unsubscribe();
    void OnBlockersChanged();
    engine::Routine HideBadge();

    bool _isAnyPanelOpen = false;
    bool _isComplexItemEnabled = false;

    engine::Ref<ZorvStudio::PopupManager> _panelSource;
    std::vector<engine::Ref<Managers::ComplexItem>> _gates;
    engine::Ref<ZorvStudio::TimerElement> _timerSource;
    engine::Ref<CharacterUpgradeView> _viewSource;
    engine::Ref<engine::Button> _buttonSource;
    engine::Coroutine _hideRoutine;
};

}  // namespace Game::Scripts

/*
 * Runs a timed offer button entirely on events: it attaches handlers to a timer element, the popup
 * manager, the level's sub-mode gates, a staff row and the button. A tap, a timeout and the row's
 * maximum all end in OnHide, which locks the button, stops the timer and tells the controller. The
 * sources are remembered when the handlers are attached, so detaching reaches the same objects
 * even if the public references or the current level have changed since.
 */
#include "game/rewards/offers/HireHelperReward.h"

#include "engine/routines/Waits.h"
#include "framework/ui/PopupManager.h"
#include "game/rewards/offers/HireHelperController.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::CostType;

namespace {

// Looked up afresh on each call because the current level can change. Null when there is no level
// manager, no current level or no complex item, so callers must test the result.
Managers::ComplexItem* MainGate() {
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? level->complexItem.Get() : nullptr;
}

}  // namespace

void HireHelperReward::Awake() {
    // Not clickable until it slides in.
    if (engine::Button* button = clickButton.Get()) button->SetInteractable(false);
}

// Again at start: a button built before its level was current finds the level's sub-modes now.
void HireHelperReward::Start() { Subscribe(); }
void HireHelperReward::OnEnable() { Subscribe(); }
void HireHelperReward::OnDisable() { Unsubscribe(); }
void HireHelperReward::OnDestroy() { Unsubscribe(); }

void HireHelperReward::Subscribe() {
    // OnEnable and Start both call this, so old handlers are detached first; otherwise one event
    // could run the same handler twice.
    Unsubscribe();
    if (ZorvStudio::TimerElement* element = timerElement.Get()) {
        element->myOnTimerFinished.Attach(this, &HireHelperReward::OnTimerFinished);
        _timerSource = element;
    }
    if (auto* panels = ZorvStudio::PopupManager::Existing()) {
        panels->onPopupActivityChanged.Attach(this, &HireHelperReward::OnBlockersChanged);
        _panelSource = panels;
    }
    if (Managers::ComplexItem* main = MainGate())
        for (const auto& other : main->otherComplexItems)
            if (Managers::ComplexItem* gate = other.Get()) {
                gate->onEnter.Attach(this, &HireHelperReward::OnBlockersChanged);
                gate->onExit.Attach(this, &HireHelperReward::OnBlockersChanged);
                // Kept for Unsubscribe, which must not ask MainGate again: by then it may return
                // another level's item.
                _gates.emplace_back(gate);
            }
    if (CharacterUpgradeView* view = charUpgradeView.Get()) {
        view->onMaxReached.Attach(this, &HireHelperReward::OnHide);
        _viewSource = view;
    }
    if (engine::Button* button = clickButton.Get()) {
        button->onClick.Attach(this, &HireHelperReward::OnClicked);
        _buttonSource = button;
    }
}

// Works from the remembered sources, not the public references. A source that is gone is skipped
// and each one is cleared, so OnDestroy after OnDisable finds nothing left to detach.
void HireHelperReward::Unsubscribe() {
    if (auto* element = _timerSource.Get()) element->myOnTimerFinished.Detach(this, &HireHelperReward::OnTimerFinished);
    _timerSource = nullptr;
    if (auto* panels = _panelSource.Get())
        panels->onPopupActivityChanged.Detach(this, &HireHelperReward::OnBlockersChanged);
    _panelSource = nullptr;
    for (const auto& ref : _gates)
        if (Managers::ComplexItem* gate = ref.Get()) {
            gate->onEnter.Detach(this, &HireHelperReward::OnBlockersChanged);
            gate->onExit.Detach(this, &HireHelperReward::OnBlockersChanged);
        }
    _gates.clear();
    if (auto* view = _viewSource.Get()) view->onMaxReached.Detach(this, &HireHelperReward::OnHide);
    _viewSource = nullptr;
    if (auto* button = _buttonSource.Get()) button->onClick.Detach(this, &HireHelperReward::OnClicked);
    _buttonSource = nullptr;
}

// Reads both blockers again instead of toggling a flag, so overlapping ones add up: when a popup
// closes while a sub-mode is still enabled, the timer stays paused.
void HireHelperReward::OnBlockersChanged() {
    ZorvStudio::PopupManager* panels = _panelSource.Get();
    _isAnyPanelOpen = panels && panels->IsAnyPanelOpen();
    Managers::ComplexItem* main = MainGate();
    _isComplexItemEnabled = main && main->IsAnyComplexItemEnabled();
    if (ZorvStudio::TimerElement* element = timerElement.Get())
        element->SetTimerActivity(!_isAnyPanelOpen && !_isComplexItemEnabled);
}

bool HireHelperReward::CanShow() const {
    CharacterUpgradeView* view = charUpgradeView.Get();
    return view && !view->GetIsMax();
}

bool HireHelperReward::isClickable() const {
    engine::Button* button = clickButton.Get();
    return button && button->interactable();
}

// OnShow comes first because it cancels a delayed hide that may still be pending and would take
// away the badge started here. fadeDuration is read at this moment, so SetFadeDuration has to be
// called earlier to count.
void HireHelperReward::ShowPopup() {
    OnShow();
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(fadeDuration, false);
    SendNonCompletedEvent(Managers::EventOutcome::Show);
}

void HireHelperReward::OnShow() {
    if (_hideRoutine.IsRunning()) StopCoroutine(_hideRoutine);
    _hideRoutine = {};
    if (engine::Button* button = clickButton.Get()) button->SetInteractable(true);
}

void HireHelperReward::OnClicked() {
    // A tap that reaches a hidden button hires nobody.
    if (!isClickable()) return;
    OnRewardClicked();
    OnHide();
}

void HireHelperReward::OnRewardClicked() {
    if (CharacterUpgradeView* view = charUpgradeView.Get()) view->RewardedButtonOfferClick(itemId);
}

void HireHelperReward::OnHide() {
    if (engine::Button* button = clickButton.Get()) button->SetInteractable(false);
    if (ZorvStudio::TimerElement* element = timerElement.Get()) element->StopTimer();
    // The delayed hide needs an object that is active in the hierarchy to run on. Otherwise the
    // badge is hidden at once, without the delay.
    if (gameObject()->activeInHierarchy()) {
        // Keeps a single delayed hide: a second OnHide within kHideDelay leaves the first one
        // running.
        if (!_hideRoutine.IsRunning()) _hideRoutine = StartCoroutine(HideBadge());
    } else if (ZorvStudio::TimerUI* badge = timerUI.Get()) {
        badge->Hide();
    }
    if (HireHelperController* controller = hireHelperController.Get()) controller->OnPopupHide();
}

engine::Routine HireHelperReward::HideBadge() {
    co_await engine::WaitForSeconds(kHideDelay);
    // The wait is over, so the handle is dropped: a later OnShow has nothing to stop and a later
    // OnHide can start a new routine.
    _hideRoutine = {};
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->Hide();
}

// The one path that reports Skip. A tap or a full staff row goes through OnHide alone and is not
// counted as ignored.
void HireHelperReward::OnTimerFinished() {
    OnHide();
    SendNonCompletedEvent(Managers::EventOutcome::Skip);
}

void HireHelperReward::SendNonCompletedEvent(Managers::EventOutcome outcome) {
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(roomType, itemId, "offer", CostType::Rewarded, std::nullopt, outcome);
}

}  // namespace Game::Scripts

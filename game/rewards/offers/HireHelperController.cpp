/*
 * Counts unblocked play time in Update and, past showDelay, asks a helper reward to show its
 * button. Popup and gate events refresh cached flags, and the tutorial event sets another, so
 * Update tests only booleans. Subscribe remembers the sources it attached to, and Unsubscribe
 * detaches from those same objects. A blocked interval is paused rather than restarted: the timer
 * goes back to zero only when GetPopup runs.
 */
#include "game/rewards/offers/HireHelperController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "framework/ui/PopupManager.h"
#include "game/rewards/offers/HireHelperReward.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using Managers::RoomType;

namespace {

Managers::ComplexItem* MainGate() {
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? level->complexItem.Get() : nullptr;
}

const char* Text(bool value) { return value ? "true" : "false"; }

bool IsCafeUnlocked() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    return persist && persist->isCafeUnlocked();
}

}  // namespace

// The remote delay replaces the scene's showDelay. The saved tutorial state is read here because
// the finish event tells only of a tutorial that ends while this controller is subscribed.
void HireHelperController::Awake() {
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    showDelay = static_cast<float>(configs.buyWorkerSlideButtonDelay);
    for (HireHelperReward* helper : {factoryHelper.Get(), cafeHelper.Get()}) {
        if (!helper) continue;
        helper->SetFadeDuration(static_cast<float>(configs.rwBuyWorkerFadeDuration));
        helper->hireHelperController = this;
    }
    if (Managers::PersistManager* persist = Managers::PersistManager::Instance())
        _isTutorialFinished = persist->isTutorialDone();
}

void HireHelperController::Start() {
    _started = true;
    // The level is current by now: the gate and the tutorial are found.
    Subscribe();
}

void HireHelperController::OnEnable() {
    // Before Start has run, enabling does nothing and Start subscribes instead; later enables
    // restore what OnDisable detached.
    if (_started) Subscribe();
}

void HireHelperController::OnDisable() { Unsubscribe(); }

void HireHelperController::OnDestroy() { Unsubscribe(); }

void HireHelperController::Subscribe() {
    // Detaching first keeps a repeated call from attaching the same handlers twice.
    Unsubscribe();
    if (auto* panels = ZorvStudio::PopupManager::Existing()) {
        panels->onPopupActivityChanged.Attach(this, &HireHelperController::CheckPanelActivity);
        _panelSource = panels;
    }
    if (Managers::ComplexItem* main = MainGate()) {
        _mainGate = main;
        // The handlers go on the other gates that the main one lists; the main gate itself is kept
        // to be asked in CheckComplexItems.
        for (const auto& other : main->otherComplexItems)
            if (Managers::ComplexItem* gate = other.Get()) {
                gate->onEnter.Attach(this, &HireHelperController::CheckComplexItems);
                gate->onExit.Attach(this, &HireHelperController::CheckComplexItems);
                _gates.emplace_back(gate);
            }
    }
    if (OnBoarding* onBoarding = OnBoarding::Existing()) {
        onBoarding->onTutorialFinished().Attach(this, &HireHelperController::OnTutorialFinished);
        _tutorialSource = onBoarding;
    }
    // Events report only later changes, so a popup or gate already open at this moment has to be
    // read directly.
    CheckPanelActivity();
    CheckComplexItems();
}

void HireHelperController::Unsubscribe() {
    if (auto* panels = _panelSource.Get())
        panels->onPopupActivityChanged.Detach(this, &HireHelperController::CheckPanelActivity);
    _panelSource = nullptr;
    // A gate destroyed in the meantime resolves to null and needs no detaching.
    for (const auto& ref : _gates)
        if (Managers::ComplexItem* gate = ref.Get()) {
            gate->onEnter.Detach(this, &HireHelperController::CheckComplexItems);
            gate->onExit.Detach(this, &HireHelperController::CheckComplexItems);
        }
    _gates.clear();
    if (OnBoarding* onBoarding = _tutorialSource.Get())
        onBoarding->onTutorialFinished().Detach(this, &HireHelperController::OnTutorialFinished);
    _tutorialSource = nullptr;
}

void HireHelperController::CheckPanelActivity() {
    ZorvStudio::PopupManager* panels = _panelSource.Get();
    _isAnyPanelOpen = panels && panels->IsAnyPanelOpen();
}

void HireHelperController::CheckComplexItems() {
    Managers::ComplexItem* main = _mainGate.Get();
    _isComplexItemEnabled = main && main->IsAnyComplexItemEnabled();
}

void HireHelperController::Update() {
    if (_countdownBlocked || _isAnyPanelOpen || !_isTutorialFinished || _isShowing || _isComplexItemEnabled) return;
    _timer += engine::Time::deltaTime();
    // With showDelay at 140, a timer of 139.99 and a frame of 0.02 s give 140.01, and the button
    // is requested in that frame.
    if (_timer > showDelay) GetPopup();
}

void HireHelperController::GetPopup() {
    // Reset before the lookup, so when no helper can show, the next attempt waits a full interval
    // instead of coming every frame.
    _timer = 0.0f;
    HireHelperReward* helper = GetHireHelperReward();
    if (!helper) return;
    helper->ShowPopup();
    // Holds the countdown until OnPopupHide clears it.
    _isShowing = true;
}

// Prefers the helper of the given room and falls back to the other. In the Cafe, with the cafe
// helper unable to show and the factory one able, the factory helper is returned. The cafe helper
// also needs the cafe unlocked, and DFactory and DCafe offer none.
HireHelperReward* HireHelperController::HelperFor(RoomType room, HireHelperReward* factory, HireHelperReward* cafe,
                                                  bool isCafeUnlocked) {
    const bool factoryOpen = factory && factory->CanShow();
    const bool cafeOpen = cafe && isCafeUnlocked && cafe->CanShow();
    switch (room) {
        case RoomType::Factory:
            return factoryOpen ? factory : cafeOpen ? cafe : nullptr;
        case RoomType::Cafe:
            return cafeOpen ? cafe : factoryOpen ? factory : nullptr;
        case RoomType::DFactory:
        case RoomType::DCafe:
            return nullptr;
    }
    // The switch handles each named room, so only a number cast from outside the enumeration gets
    // here.
    throw std::out_of_range(engine::StrCat("currentRoom: ", static_cast<int>(room), " is not a RoomType"));
}

HireHelperReward* HireHelperController::GetHireHelperReward() const {
    Managers::GameManager* game = Managers::GameManager::Existing();
    const RoomType room = game ? game->currentRoom : RoomType::Factory;
    return HelperFor(room, factoryHelper.Get(), cafeHelper.Get(), IsCafeUnlocked());
}

void HireHelperController::DecreaseDuration() {
    // The timer is left alone: if it already stands at 60, the button is due in the next unblocked
    // frame. The log lists the flags that could still hold it back.
    showDelay = 5.0f;
    engine::Log::Warning(engine::StrCat("_timer:", _timer, " _isTutorialFinished:", Text(_isTutorialFinished),
                                        " _countdownBlocked:", Text(_countdownBlocked),
                                        " _isShowing:", Text(_isShowing), " _isAnyPanelOpen:", Text(_isAnyPanelOpen),
                                        " _isComplexItemEnabled:", Text(_isComplexItemEnabled)));
}

}  // namespace Game::Scripts

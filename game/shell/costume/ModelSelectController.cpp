/*
 * Drives the costume popup through one routine, SetActiveWithDelay, which prepares a change, waits
 * out the blink and then switches the view. Clicks dress just the preview and are remembered in
 * _currentModel and _lastClickedItem; closing passes the result to the PlayerBrain.
 * CheckBoughtCharacters then brings buttons and preview back in line with the worn costume.
 * LateUpdate separately holds the scroll content in place for a short time after opening. Start
 * has to run first, as it caches the player objects and binds the buttons.
 */
#include "game/shell/costume/ModelSelectController.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/AnalyticsNames.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using Managers::EventOutcome;

namespace {

PlayerRefs* CurrentPlayerRefs() {
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
}

engine::Camera* MainCamera() {
    PlayerRefs* refs = CurrentPlayerRefs();
    return refs && refs->mainCam ? refs->mainCam.Get() : engine::Camera::main();
}

}  // namespace

void ModelSelectController::Start() {
    SendEvent(id, "offer", std::nullopt, EventOutcome::Show);
    if (PlayerRefs* refs = CurrentPlayerRefs()) {
        _playerBrain = refs->playerBrain;
        _fakePlayerController = refs->fakePlayerController;
    } else {
        engine::Log::Error(
            "ModelSelectController: the current level has no player references; costumes cannot "
            "be changed.");
    }
    if (PlayerBrain* brain = _playerBrain.Get()) brain->modelSelectController = this;
    CheckBoughtCharacters(false);
    auto* persist = Managers::PersistManager::Instance();
    _isEventSent = persist && persist->isCharacterPopupClickEventSent();
    _isMarkShowed = persist && persist->isCharacterMarkShowed();
    if (_isMarkShowed)
        if (auto* mark = markObject.Get()) mark->SetActive(false);
    BindButtons();
}

void ModelSelectController::BindButtons() {
    if (auto* b = modelPopupButton.Get()) b->onClick.Attach(this, &ModelSelectController::OnPopupButtonClicked);
    if (auto* b = closeButton.Get()) b->onClick.Attach(this, &ModelSelectController::PopupCloseButtonTapped);
    for (const auto& item : modelChangeItems) {
        ModelChangeItem* i = item.Get();
        // An item without a button is skipped whole, its controller link included.
        if (!i || !i->button) continue;
        i->modelSelectController = this;
        i->button->onClick.Attach(i, &ModelChangeItem::OnButtonClicked);
    }
}

void ModelSelectController::OnDestroy() {
    if (auto* b = modelPopupButton.Get()) b->onClick.DetachAll(this);
    if (auto* b = closeButton.Get()) b->onClick.DetachAll(this);
    // The turn loops without end on the preview's transform, so it has to be killed here.
    engine::Tweens::KillById(kRotateTweenId);
}

void ModelSelectController::OnPopupButtonClicked() {
    // Sent once per save: the flag is stored through PersistManager and read back in Start.
    if (!_isEventSent) {
        SendEvent(id, "offer", std::nullopt, EventOutcome::Click);
        _isEventSent = true;
        if (auto* persist = Managers::PersistManager::Instance()) persist->SetIsCharacterPopupClickEventSent(true);
    }
    ToggleState();
}

void ModelSelectController::ToggleState() {
    if (_isShowing) {
        OnClose();
    } else {
        OnAnyShow();
    }
}

void ModelSelectController::OnAnyShow() {
    if (_isShowing) return;
    if (auto* gate = complexItem.Get(); gate && !gate->CanSet()) return;
    StartCoroutine(SetActiveWithDelay(true));
}

void ModelSelectController::OnClose() {
    // _changeBlock holds until the blink's wait is over, so a popup that is still opening cannot
    // be closed half-way.
    if (!_isShowing || _changeBlock) return;
    StartCoroutine(SetActiveWithDelay(false));
}

// Flags, input and the worn costume change before the wait; the preview's sub-mode and the camera
// projection change after it. So isShowing() already gives the new state while changeBlock() is
// still true.
engine::Routine ModelSelectController::SetActiveWithDelay(bool state) {
    _changeBlock = true;
    if (state) {
        CheckContentAnchor();
        SetPlayerTween(true);
        if (auto* b = closeButton.Get()) b->SetInteractable(true);
        _isShowing = true;
        const engine::Camera* camera = MainCamera();
        // Read before SetCameraOrtho switches to perspective, since closing restores this value;
        // with no camera, orthographic is assumed.
        _wasOrthographic = camera ? camera->orthographic() : true;
        for (const auto& item : modelChangeItems)
            if (auto* i = item.Get()) i->OnShow();
        _isMarkShowed = true;
        if (auto* persist = Managers::PersistManager::Instance()) persist->SetIsCharacterMarkShowed(true);
        if (auto* mark = markObject.Get()) mark->SetActive(false);
    } else {
        if (auto* p = popup.Get()) p->Hide();
        if (auto* b = closeButton.Get()) b->SetInteractable(false);
        // Null until a costume has been clicked, and the worn costume then stays. After an owned
        // click the chef wears what the preview shows; after Stickman, IsOwned is false and he
        // gets Chef. The item is kept after closing, so a later close without a click makes the
        // same choice again.
        if (ModelChangeItem* last = _lastClickedItem.Get()) {
            const FakePlayerController* preview = _fakePlayerController.Get();
            const ModelType worn =
                ModelChangeItem::IsOwned(last->modelType) && preview ? preview->currentModel : ModelType::Chef;
            if (PlayerBrain* brain = _playerBrain.Get()) brain->SetModel(worn);
        }
        _isShowing = false;
        if (!_isLockedClicked) SendEvent(id, "offer", std::nullopt, EventOutcome::Skip);
        // Comes after SetModel, because the icon is chosen by the brain's current costume.
        SetSprite();
        _isLockedClicked = false;
    }

    if (auto* fader = fadeScreen.Get()) {
        fader->Blink(fadeDelay, true);
    } else if (auto* shared = ZorvStudio::FadeScreen::Instance()) {
        shared->Blink(fadeDelay, true);
    }
    co_await engine::WaitForSeconds(fadeDelay);

    _changeBlock = false;
    if (state) {
        // The preview enters its sub-mode before the popup shows: popups close when a sub-mode is
        // entered, and this one belongs to it.
        if (auto* preview = _fakePlayerController.Get()) preview->SetActiveModels(true);
        if (auto* p = popup.Get()) {
            p->Show();
            // Sets the length of the hold in CheckContentAnchor, which _canSet switches on.
            _timer = p->hideDuration + 0.05f;
        }
        _canSet = true;
    } else {
        SetPlayerTween(false);
    }
    // Perspective while open; closing gives the view back in the projection it had, which in the
    // game's orthographic view is orthographic.
    OnBoarding::SetCameraOrtho(state ? false : _wasOrthographic);
    if (!state)
        if (auto* preview = _fakePlayerController.Get()) preview->SetActiveModels(false);
    CheckBoughtCharacters(false);
}

void ModelSelectController::SetPlayerTween(bool state) {
    // Stands before the early returns, so the joystick is switched even when there is no preview
    // to turn.
    if (auto* input = Managers::InputManager::Instance()) input->SetJoystickActive2(!state);
    if (!state) {
        engine::Tweens::KillById(kRotateTweenId);
        return;
    }
    if (PlayerBrain* brain = _playerBrain.Get()) brain->StopCharacter();
    FakePlayerController* preview = _fakePlayerController.Get();
    engine::Transform* turning = preview ? preview->fakeTransform.Get() : nullptr;
    if (!turning) return;
    // A full turn takes rotateDuration: at 3 s that is 120 degrees per second. Linear ease keeps
    // the speed even, and 360 degrees ends on the starting pose, so a restart does not show.
    engine::DORotate(*turning, {0.0f, 360.0f, 0.0f}, rotateDuration, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(kRotateTweenId);
}

void ModelSelectController::CheckContentAnchor() {
    // Stands before the _canSet check, since _canSet is already false when the scroll has to be
    // switched on again.
    if (_enableScrollNextFrame) {
        _enableScrollNextFrame = false;
        if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(true);
    }
    if (!_canSet) return;
    // With a hideDuration of 0.3 the timer starts at 0.35; at 0.1 s per frame it reads 0.25, 0.15,
    // 0.05, -0.05, so the fourth frame ends the hold and the fifth gives scrolling back.
    _timer -= engine::Time::deltaTime();
    if (auto* content = contentRect.Get()) {
        engine::Vector2 at = content->anchoredPosition();
        at.x = 0.0f;
        content->SetAnchoredPosition(at);
    }
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(false);
    if (_timer < 0.0f) {
        _canSet = false;
        _enableScrollNextFrame = true;
    }
}

// With useCustom the previewed costume counts as current and the preview is left alone; otherwise
// the worn one counts and is copied to the preview.
void ModelSelectController::CheckBoughtCharacters(bool useCustom) {
    PlayerBrain* brain = _playerBrain.Get();
    const ModelType current = useCustom ? _currentModel : (brain ? brain->currentModel : ModelType::Chef);
    for (const auto& item : modelChangeItems) {
        ModelChangeItem* i = item.Get();
        if (!i) continue;
        // Set first, as SetStates picks locked or unlocked by it. With Chef worn, Chef becomes
        // UnlockedDisabled and Stickman LockedAvailable.
        i->isPurchased = ModelChangeItem::IsOwned(i->modelType);
        i->SetStates(i->modelType != current);
    }
    if (!useCustom)
        if (auto* preview = _fakePlayerController.Get(); preview && brain) preview->SetModel(brain->currentModel);
}

void ModelSelectController::OnButtonClicked(ModelChangeItem* modelChangeItem) {
    if (!modelChangeItem) return;
    _currentModel = modelChangeItem->modelType;
    const std::string name = Managers::AnalyticsNames::ToLower(ModelTypeName(_currentModel));
    bool lockedClick = false;
    switch (modelChangeItem->currentState) {
        case ModelChangeItemState::LockedAvailable:
            SendEvent(id, "offer", std::nullopt, std::nullopt);
            SendEvent(id, name, std::nullopt, std::nullopt);
            // Stays set until the popup closes, where it suppresses the skip event.
            _isLockedClicked = true;
            lockedClick = true;
            break;
        case ModelChangeItemState::UnlockedAvailable:
            SendEvent(name, "unlock", std::nullopt, std::nullopt);
            break;
        // Disabled states send no event but still change the preview. A locked click leads here:
        // it marks owned items UnlockedDisabled without touching their buttons.
        default:
            break;
    }
    if (auto* preview = _fakePlayerController.Get()) preview->SetModel(_currentModel);
    _lastClickedItem = modelChangeItem;
    // Runs after the switch, because it overwrites the currentState read there.
    for (const auto& item : modelChangeItems)
        if (auto* i = item.Get()) i->SetParamsIfLockedClicked(lockedClick);
}

void ModelSelectController::SetSprite() {
    PlayerRefs* refs = CurrentPlayerRefs();
    // The brain cached in Start serves when the level has no player references, not when those
    // lack a brain.
    const PlayerBrain* brain = refs ? refs->playerBrain.Get() : _playerBrain.Get();
    engine::Image* image = popupImage.Get();
    if (!brain || !image) return;
    // The first matching group wins; without a match the old sprite stays.
    for (const auto& group : characterSpriteGroups) {
        if (group.modelType != brain->currentModel) continue;
        image->SetSprite(group.sprite);
        return;
    }
}

void ModelSelectController::SetModelPopupInteractable(bool state) {
    if (auto* b = modelPopupButton.Get()) b->SetInteractable(state);
}

void ModelSelectController::OnCharacterAnimationEnded() {
    SetModelPopupInteractable(true);
    SetSprite();
}

void ModelSelectController::OnBackFromShop() {
    // Passing true keeps the previewed costume; false would put the worn one back on the preview.
    if (_isShowing) CheckBoughtCharacters(true);
}

void ModelSelectController::SendEvent(const std::string& id1, const std::string& unlock, std::optional<int> value,
                                      std::optional<EventOutcome> outcome) {
    auto* game = Managers::GameManager::Instance();
    auto* analytics = Managers::AnalyticsManager::Instance();
    // Without either manager the event is dropped silently.
    if (!game || !analytics) return;
    analytics->SendEvent(game->currentRoom, id1, unlock, ZorvStudio::ArcadeIdleSystem::CostType::Other, value, outcome);
}

}  // namespace Game::Scripts

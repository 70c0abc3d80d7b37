/*
 * Leads a new player through five numbered steps and shows camera tours. StartRelatedTutorial
 * picks a step's target, AddTarget raises the trigger event, and StartTutorial advances the saved
 * count, aims the arrows and runs the camera show. Tours go through ShowMultipleTargets, with one
 * virtual camera per target. Both kinds share _isTutorialShowing and lock the stick through
 * ToggleCharacter until they end. RaiseTutorialFinished leads through its event to
 * SetFirstTutorialDone, which saves the result and opens what the tutorial held back.
 * RegisterInstance must load the saved state before Start chooses where to resume.
 */
#include "game/shell/onboarding/OnBoarding.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/events/VoidEventListener.h"
#include "framework/ui/RangeInputField.h"
#include "framework/ui/TabletScaler.h"
#include "game/buildings/Building.h"
#include "game/buildings/BuildingSeams.h"
#include "game/buildings/machine/Machine.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {
using ZorvStudio::ArcadeIdleSystem::CarryingSeams;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::Storage;

// Asks the saved flag, while isTutorialFinished is the controller's own copy, taken at
// registration and set by SaveFinishedSettings. Without a persist manager the tutorial counts as
// not done.
bool IsTutorialDone() {
    auto* persist = Managers::PersistManager::Instance();
    return persist && persist->isTutorialDone();
}
bool TutorialDisabledRemotely() { return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled; }

struct StepData {
    float distance;
    float camDuration;
};
// Indexed by step number minus one: step 4 holds its camera for 5.2 seconds with the arrow at 2.5,
// the other steps hold it for 1 second with the arrow at 2.
constexpr StepData kSteps[] = {{2.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, 1.0f}, {2.5f, 5.2f}, {2.0f, 1.0f}};
constexpr float kRetryDelay = 0.1f;
constexpr int kFinishTour = 5;
constexpr int kDrinksTour = 6;
constexpr int kStaffTour = 3;
constexpr int kCafeDoneAttribution = 9;
}  // namespace

// A reloaded level gets a fresh controller.
OnBoarding::OnBoarding() { dontDestroy = false; }

// Tries this controller's camera first, then the one from the level's player hub, then the
// engine's main camera, so the switch also works where no tutorial controller exists.
void OnBoarding::SetCameraOrtho(bool state) {
    if (OnBoarding* tutorial = Existing(); tutorial && tutorial->mainCamera) {
        tutorial->mainCamera->SetOrthographic(state);
        return;
    }
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* refs = level ? dynamic_cast<ZorvStudio::ArcadeIdleSystem::IPlayerHub*>(level->playerRefs.Get()) : nullptr;
    engine::Camera* camera = refs && refs->mainCam() ? refs->mainCam() : engine::Camera::main();
    if (!camera) {
        engine::Log::Error("OnBoarding.SetCameraOrtho: no main camera; nothing changed.");
        return;
    }
    camera->SetOrthographic(state);
}

void OnBoarding::RegisterInstance() {
    Singleton::RegisterInstance();
    // Read before anything else because the opener groups at the end of this method and the
    // choices in Start depend on it. A save without a count begins at 1.
    isTutorialFinished = IsTutorialDone();
    _tutorialCount = engine::SaveSystem::Store().Load(kCountKey, 1);
    _isDataLoaded = true;
    SetAllArrowsActivity(false);
    _camDuration = tutorialCamDuration;
    SetCameraRotations();
    // A scene that wires no assets gets the controller's own, with the listeners the scene would add.
    if (!tutorialTrigger) {
        tutorialTrigger = std::make_shared<TransformWithBoolEvent>();
        auto* listener = gameObject()->AddComponent<TransformWithBoolEventListener>();
        listener->gameEvent = tutorialTrigger;
        listener->eventResponse.Attach(this, &OnBoarding::OnTriggerRaised);
    }
    // RaiseTutorialFinished only raises the event; this listener is what carries it on to
    // SetFirstTutorialDone when the scene wires none.
    if (!tutorialFinished) {
        tutorialFinished = std::make_shared<ZorvStudio::VoidEvent>();
        auto* listener = gameObject()->AddComponent<ZorvStudio::VoidEventListener>();
        listener->gameEvent = tutorialFinished;
        listener->eventResponse.Attach(this, [this](ZorvStudio::Void) { SetFirstTutorialDone(); });
    }
    if (CarryingSeams* seams = CarryingSeams::Current()) seams->onboarding = this;
    if (CharacterSeams* seams = CharacterSeams::Current()) seams->SetOnboardingEvents(this);
    if (BuildingSeams* seams = BuildingSeams::Current()) seams->onboarding = this;
    // A finished save shows both opener groups at once. Otherwise they stay hidden until
    // SetFirstTutorialDone reveals the first and StartHrUpgradeTutorial the second.
    for (const auto* groups : {&openerGroup, &openerGroup2})
        for (const TutorialOpenerObjectGroup& g : *groups)
            if (engine::GameObject* go = g.openerObject.Get()) go->SetActive(isTutorialFinished);
}

void OnBoarding::OnEnable() {
    if (engine::Button* button = tutorialButton.Get())
        button->onClick.Attach(this, &OnBoarding::OnTutorialButtonClicked);
}

void OnBoarding::OnDisable() {
    if (engine::Button* button = tutorialButton.Get())
        button->onClick.Detach(this, &OnBoarding::OnTutorialButtonClicked);
    ReleaseMovementLock();
}

void OnBoarding::OnDestroy() {
    // Each seam is cleared only while it still points here, because the controller of a reloaded
    // level may already have registered itself.
    if (CarryingSeams* seams = CarryingSeams::Current())
        if (seams->onboarding.Get() == this) seams->onboarding = nullptr;
    if (CharacterSeams* seams = CharacterSeams::Current())
        if (seams->onboardingEvents() == this) seams->SetOnboardingEvents(nullptr);
    if (BuildingSeams* seams = BuildingSeams::Current())
        if (seams->onboarding.Get() == this) seams->onboarding = nullptr;
    ReleaseMovementLock();
}

// The stick belongs to the input manager, which outlives the level: a show or tour cut short by an
// unload, a restart or this object going away never reaches its own release, so it is given here.
void OnBoarding::ReleaseMovementLock() {
    // Gives back only a lock this controller took. OnDisable and OnDestroy both come here, and the
    // second call finds nothing to do.
    if (!_movementLocked) return;
    _movementLocked = false;
    if (engine::Application::isQuitting()) return;
    Managers::InputManager* input = Managers::InputManager::Existing();
    if (input && input->MovementStick()) input->SetJoystickActive(true);
}

// Places the banner, then picks one of three ways: a finished save reapplies its results, a
// remotely disabled tutorial is ended at once, and an unfinished one resumes at a step.
void OnBoarding::Start() {
    _stringCount = static_cast<int>(tutorialTexts.size());
    if (engine::GameObject* banner = tutorialUIObject.Get()) {
        if (engine::Transform* anchor = targetTransform.Get())
            banner->transform()->SetPosition(anchor->position() +
                                             (ZorvStudio::TabletScaler::IsTablet() ? tabletOffset : offset));
        banner->SetActive(false);
    }
    if (engine::GameObject* tick = completedObject.Get()) tick->SetActive(false);
    // The buildings and objects are set again in each session, as SetFirstTutorialDone does this
    // only in the session that ends the tutorial.
    if (isTutorialFinished) {
        for (const auto& ref : tutorialDoneBuildings)
            if (Building* b = ref.Get()) b->TryMakeAvailable();
        for (const auto& ref : closeTutorialObjects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
        StartCoroutine(GetFreeBuildings());
        // The drinks hint follows the tutorial in whichever session the drinks come.
        ListenForDrinkCustomers();
    }
    // Tested for finished saves too, but there RaiseTutorialFinished returns at once, so the
    // finishing tour and event are not repeated.
    if (TutorialDisabledRemotely()) {
        _tutorialCount = kFinishedCount;
        SaveCount();
        SetArrowsActivity(false, _zoneArrow, nullptr);
        RaiseTutorialFinished();
        return;
    }
    if (isTutorialFinished) {
        SetArrowsActivity(false, _zoneArrow, nullptr);
        return;
    }
    // Only step 1 resumes where it was. A player who left at any count from 2 to 9, say 4, is put
    // back to step 2, and the lower count is saved before the step starts. A higher count starts
    // no step.
    if (_tutorialCount == 1) {
        StartRelatedTutorial(1, false, true);
    } else if (_tutorialCount <= 9) {
        _tutorialCount = 2;
        SaveCount();
        StartRelatedTutorial(2, false, true);
    }
}

engine::Routine OnBoarding::GetFreeBuildings() {
    // Gives the scene a second to settle before buildings are opened.
    co_await engine::WaitForSeconds(1.0f);
    for (const auto& ref : tutorialDoneFreeBuildings) {
        Building* b = ref.Get();
        if (!b) continue;
        b->Init();
        // Asked after Init, so a building that is already open keeps its tutorial target, unlock
        // event and player snap.
        if (b->IsUnlocked()) continue;
        // Opened without payment, analytics, zone-complete show or player snap.
        b->tutorialTarget = nullptr;
        b->disableUnlockEvent = true;
        b->snapPlayer = false;
        b->UnlockBuilding(true);
    }
}

void OnBoarding::SaveCount() { engine::SaveSystem::Store().Save(kCountKey, _tutorialCount); }

// Steps are numbered from 1, and the targets below must stay in the same order as kSteps. A number
// outside 1 to 5 replaces nothing, so the previous step's target, distance and duration are used
// again.
void OnBoarding::StartRelatedTutorial(int i, bool useCompleted, bool getNextOne) {
    if (isTutorialFinished) return;
    SetTutorialUI(i - 1, useCompleted, getNextOne);
    engine::Transform* targets[] = {moneyStack.Get(), firstDropZone.Get(), secondDropZone.Get(), _firstDough.Get(),
                                    pizzaOutput.Get()};
    if (i >= 1 && i <= 5) {
        _tempTarget = targets[i - 1];
        _tempDistance = kSteps[i - 1].distance;
        _tempCamDuration = kSteps[i - 1].camDuration;
    }
    // The last step ends when the first customer storage receives an item. The old handle is
    // detached first, so starting the step again does not leave two subscriptions.
    if (i == 5) {
        if (Storage* storage = firstCustomerStorage.Get()) {
            storage->onAddItem.Detach(_customerStorageHandle);
            _customerStorageHandle =
                storage->onAddItem.Attach(this, [this](ResourceItem* item) { OnCustomerStorageItemAdd(item); });
        }
    }
    AddTarget(_tempTarget.Get(), _tempDistance, _tempCamDuration, true, true);
    // StartTutorial turns both arrows on; a step wants only the zone arrow, so this has to come
    // after AddTarget.
    SetArrowsActivity(false, true, nullptr);
    // In step 4 the camera shows the dough, while the zone arrow stands over the place where it
    // has to go.
    if (i == 4) PlaceZoneArrow(pizzaInput.Get(), _tempDistance);
}

void OnBoarding::AddTarget(engine::Transform* target, float distance, float camDuration, bool state,
                           bool isRealTutorial) {
    // Real steps go ahead even during a show. Any other request is put off and tried again every
    // 0.1 seconds until nothing is showing.
    if (IsAnyTutorialShowing() && !isRealTutorial) {
        StartCoroutine(AddTargetWithDelay(target, distance, camDuration, state, isRealTutorial));
        return;
    }
    // The event carries only the target and the state, so the duration, distance and kind travel
    // in these fields and must be set before the raise.
    _isTutorialShowing = true;
    _camDuration = camDuration;
    _animatedArrowDistance = distance;
    _isRealTutorial = isRealTutorial;
    if (tutorialTrigger) tutorialTrigger->Raise(TransformWithBool{target, state});
}

// The target waits as a Ref and is looked up again after the delay, because its object may be gone
// by then.
engine::Routine OnBoarding::AddTargetWithDelay(engine::Ref<engine::Transform> target, float distance, float camDuration,
                                               bool state, bool isRealTutorial) {
    SetAllArrowsActivity(false);
    co_await engine::WaitForSeconds(kRetryDelay);
    AddTarget(target.Get(), distance, camDuration, state, isRealTutorial);
}

void OnBoarding::StartTutorial(const TransformWithBool& payload) {
    SetAllArrowsActivity(payload.state);
    if (!payload.state) {
        // Nothing shows, so nothing would clear the flag the request set.
        _isTutorialShowing = false;
        return;
    }
    // Only real steps advance the saved count, so replays and zone shows leave the player's
    // progress alone. Starting step 1 moves the count from 1 to 2.
    if (_isRealTutorial) {
        ++_tutorialCount;
        SaveCount();
    }
    _currentTransform = payload.inside;
    PlaceZoneArrow(payload.inside.Get(), _animatedArrowDistance);
    PointPlayerArrow(payload.inside.Get());
    StartCoroutine(StartCameraTrack(_camDuration));
}

// Locks the stick, moves the camera onto the target, holds it and hands control back. With a
// duration of 1 second the player is locked for about 1.75 seconds: 0.25 before, 1 on the target
// and 0.5 for the way back.
engine::Routine OnBoarding::StartCameraTrack(float camDuration) {
    ToggleCharacter(false);
    co_await engine::WaitForSeconds(0.25f);
    if (engine::VirtualCamera* cam = targetVirtualCamera.Get()) {
        cam->follow = nullptr;
        cam->lookAt = nullptr;
    }
    // Only x is taken from the target; the controller keeps its own y and z.
    if (engine::Transform* target = _currentTransform.Get()) {
        engine::Vector3 own = transform()->position();
        own.x = target->position().x;
        transform()->SetPosition(own);
    }
    // The camera gets its new target a frame after the old one was cleared and this object moved,
    // so it does not start from the previous target.
    co_await engine::WaitForEndOfFrame{};
    if (engine::VirtualCamera* cam = targetVirtualCamera.Get()) {
        cam->follow = _currentTransform;
        cam->priority = kShowPriority;
    }
    // Set again because a real step may begin during an earlier show, whose end would have cleared
    // the flag in the meantime.
    _isTutorialShowing = true;
    co_await engine::WaitForSeconds(camDuration);
    if (engine::VirtualCamera* cam = targetVirtualCamera.Get()) cam->priority = -kShowPriority;
    co_await engine::WaitForSeconds(0.5f);
    ToggleCharacter(true);
    _isTutorialShowing = false;
}

// Locking also stops the character, or it would keep its last movement without input. Unlocking
// schedules the check that brings back the temporary zone arrow. The flag tells
// ReleaseMovementLock whether a lock is still open.
void OnBoarding::ToggleCharacter(bool state) {
    _movementLocked = !state;
    if (auto* input = Managers::InputManager::Instance()) input->SetJoystickActive(state);
    if (state) {
        StartCoroutine(CheckTempWithDelay());
        return;
    }
    PlayerRefs* refs = playerRefs.Get();
    if (PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr) brain->StopCharacter();
}

// The sleeping sauce worker keeps its zone arrow after every camera show.
engine::Routine OnBoarding::CheckTempWithDelay() {
    co_await engine::WaitForSeconds(0.2f);
    // Asked after the wait, so a temporary target withdrawn in the meantime gets no arrow.
    if (!_hasTempLooker) co_return;
    SetArrowsActivity(false, true, _tempTransform.Get());
    PlaceZoneArrow(_tempTransform.Get(), _animatedArrowDistance);
}

// Switching off keeps the old transform, which does no harm because CheckTempWithDelay looks at
// the flag first.
void OnBoarding::SetTempTutorial(bool state, engine::Transform* target) {
    if (state) _tempTransform = target;
    _hasTempLooker = state;
}

void OnBoarding::CheckTempLooker() { StartCoroutine(CheckTempWithDelay()); }

void OnBoarding::DisableArrows() {
    if (TutorialItems* items = tutorialItems.Get()) items->DisableObjects();
}

// Returns the follow offset and hands out rotation and size through the arguments. Without a
// follow camera the caller gets a zero offset, no rotation and the lens's default size.
engine::Vector3 OnBoarding::GetCurrentCameraValues(engine::Quaternion& rotate, float& orthoSize) const {
    const engine::VirtualCamera* follow = followVirtualCamera.Get();
    if (!follow) {
        rotate = engine::Quaternion::identity;
        orthoSize = engine::LensSettings{}.orthographicSize;
        return engine::Vector3::zero;
    }
    rotate = follow->transform()->rotation();
    orthoSize = follow->lens.orthographicSize;
    return follow->followOffset;
}

// A tutorial camera frames its target exactly as the player's camera frames the player.
void OnBoarding::SetCameraRotations() {
    // Without a player camera the tutorial cameras keep the framing set in the scene, rather than
    // the defaults GetCurrentCameraValues would return.
    if (!followVirtualCamera) return;
    engine::Quaternion rotation;
    float size = 0.0f;
    const engine::Vector3 followOffset = GetCurrentCameraValues(rotation, size);
    std::vector<engine::VirtualCamera*> cams{targetVirtualCamera.Get()};
    for (const auto& ref : myCams) cams.push_back(ref.Get());
    for (engine::VirtualCamera* cam : cams) {
        if (!cam) continue;
        cam->followOffset = followOffset;
        cam->transform()->SetRotation(rotation);
        cam->lens.orthographicSize = size;
    }
}

// With useCompleted the tick is played first and StartClaimRoutine calls back here for the next
// text; otherwise the text is shown at once.
void OnBoarding::SetTutorialUI(int index, bool useCompleted, bool getNextOne) {
    SetIcon(0);
    if (engine::GameObject* tick = completedObject.Get()) tick->SetActive(false);
    if (useCompleted) {
        StartCoroutine(StartClaimRoutine(index, getNextOne));
        return;
    }
    SetCurrentTutorialData();
    if (engine::GameObject* banner = tutorialUIObject.Get()) banner->SetActive(true);
}

void OnBoarding::SetCurrentTutorialData() {
    // The count has usually moved on by one when the text is read, and the list starts at 0: count
    // 3 reads entry 1, and counts 1 and 2 both read entry 0. A count past the last index keeps the
    // previous text.
    if (_tutorialCount <= _stringCount - 1)
        _bannerText = tutorialTexts[static_cast<size_t>(std::max(_tutorialCount - 2, 0))];
    if (engine::TextMeshProUGUI* text = tutorialText.Get()) text->SetText(_bannerText);
}

void OnBoarding::SetIcon(size_t index) {
    engine::Image* icon = tutorialSprite.Get();
    if (icon && index < sprites.size()) icon->SetSprite(sprites[index]);
}

void OnBoarding::SetBannerVerticalScale(float y) {
    engine::GameObject* banner = tutorialUIObject.Get();
    if (!banner) return;
    // A fold and an unfold may follow each other closely; the running tween is ended so the two do
    // not pull at the same scale.
    engine::Tweens::KillByTarget(banner->transform());
    engine::DOScaleY(*banner->transform(), y, 0.5f);
}

void OnBoarding::PunchItem(engine::Transform* tr, float scale, float duration) {
    if (!tr) return;
    // Two yoyo loops go out and back, so the item ends at the scale it started from.
    engine::DOScale(*tr, scale, duration).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
}

// The tick pops in over the punched banner, which then folds away until the next text.
void OnBoarding::ClaimCurrentTutorial() {
    SetIcon(1);
    engine::GameObject* tick = completedObject.Get();
    if (tick) tick->SetActive(true);
    if (engine::Image* background = tutorialBackground.Get()) PunchItem(background->transform(), 1.03f, punchDuration);
    // Without a tick object there is no tween to complete, so the banner is punched but never
    // folded.
    if (!tick) return;
    tick->transform()->SetLocalScale(engine::Vector3::zero);
    // The tween may outlive the controller, so its callback holds a Ref and checks it instead of
    // capturing this.
    engine::DOScale(*tick->transform(), 1.0f, scaleDuration)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([self = engine::Ref<OnBoarding>(this)] {
            OnBoarding* o = self.Get();
            if (!o) return;
            o->_isScaleZero = true;
            o->SetBannerVerticalScale(0.0f);
        });
}

// Plays the tick, waits, and then moves the banner on to the next text if one is wanted.
engine::Routine OnBoarding::StartClaimRoutine(int nextIndex, bool getNextOne) {
    ClaimCurrentTutorial();
    co_await engine::WaitForSeconds(claimTutorialUIDelay);
    SetIcon(0);
    if (nextIndex == 0)
        if (engine::GameObject* tick = completedObject.Get()) tick->SetActive(false);
    if (!getNextOne) co_return;
    // The flag is set when the tick's tween completes, so claimTutorialUIDelay has to be longer
    // than scaleDuration. If the fold came later, the banner would stay folded under the next
    // text.
    if (_isScaleZero) {
        _isScaleZero = false;
        SetBannerVerticalScale(1.0f);
    }
    SetTutorialUI(_tutorialCount - 1, false, true);
}

engine::Routine OnBoarding::ClaimAndClose() {
    ClaimCurrentTutorial();
    co_await engine::WaitForSeconds(claimTutorialUIDelay);
    if (engine::GameObject* banner = tutorialUIObject.Get()) banner->SetActive(false);
}

void OnBoarding::OnCustomerStorageItemAdd(ResourceItem*) {
    // One item is enough; detaching first keeps later deliveries from ending the tutorial again.
    if (Storage* storage = firstCustomerStorage.Get()) storage->onAddItem.Detach(_customerStorageHandle);
    RaiseTutorialFinished();
}

// Does nothing once the done flag is saved. The finishing tour is requested before the event, and
// the flag itself is set by SetFirstTutorialDone on the other side of that event.
void OnBoarding::RaiseTutorialFinished() {
    if (IsTutorialDone()) return;
    SetAllArrowsActivity(false);
    ShowMultipleTargets(kFinishTour);
    if (tutorialFinished) tutorialFinished->Raise();
}

void OnBoarding::TutorialFinishForEditorPanel() { StartCoroutine(FinishWithDelay()); }

engine::Routine OnBoarding::FinishWithDelay() {
    co_await engine::WaitForSeconds(0.25f);
    RaiseTutorialFinished();
    // Covers a scene where the event does not lead here; if it already did, the saved flag makes
    // this call return at once. The player's stacks are told last, so they read the finished
    // state.
    SetFirstTutorialDone();
    if (PlayerRefs* refs = playerRefs.Get())
        for (ZorvStudio::ArcadeIdleSystem::IdleStack* stack : refs->GetStackers()) stack->GetIsTutorialDone();
}

void OnBoarding::SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    if (ZorvStudio::RangeInputField* field = panel.cameraShowDuration()) field->SetInitialValue(showDuration);
}

void OnBoarding::GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    // The fraction is cut off, so an entry of 2.7 gives a show of 2 seconds.
    if (ZorvStudio::RangeInputField* field = panel.cameraShowDuration()) showDuration = std::trunc(field->Value());
}

void OnBoarding::RaiseAbTutorialFinished() {
    if (TutorialDisabledRemotely()) RaiseTutorialFinished();
}

// Runs its effects once per save. The flag is saved before anything else, so a second call returns
// at the top, and _onTutorialFinished is raised last, when buildings, objects and the banner have
// been dealt with.
void OnBoarding::SetFirstTutorialDone() {
    if (IsTutorialDone()) return;
    SaveFinishedSettings();
    if (auto* analytics = Managers::AnalyticsManager::Instance()) {
        analytics->SendAdjustEvents(0);
        analytics->SendEvent("tutorial_done", nullptr, true);
    }
    for (const auto& ref : tutorialDoneBuildings)
        if (Building* b = ref.Get()) b->TryMakeAvailable();
    for (const TutorialOpenerObjectGroup& g : openerGroup)
        SetActiveObjectWithDelay(g.openerObject.Get(), g.delay, true);
    StartCoroutine(ClaimAndClose());
    for (const auto& ref : closeTutorialObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    ListenForDrinkCustomers();
    _onTutorialFinished.Raise();
}

// Updates the saved flag, the controller's own copy and the count together, since Start and
// StartRelatedTutorial read different ones of them.
void OnBoarding::SaveFinishedSettings() {
    _tutorialCount = kFinishedCount;
    isTutorialFinished = true;
    if (auto* persist = Managers::PersistManager::Instance()) persist->SetIsTutorialDone(true);
    engine::SaveStore& store = engine::SaveSystem::Store();
    store.Save(kFirstDoneKey, true);
    store.Save(kCountKey, _tutorialCount);
    SetAllArrowsActivity(false);
}

// Once per save: a player who quits before the drinks are served sees the tour in a later session.
void OnBoarding::ListenForDrinkCustomers() {
    // Called from both Start and SetFirstTutorialDone, so it must not subscribe twice; a save that
    // has had its tour never subscribes.
    if (_listensForDrinks || engine::SaveSystem::Store().Load(kDrinkTourKey, false)) return;
    if (auto* customers = CustomerManager::Instance()) {
        _drinkHandle = customers->onCustomerGoingToDrink.Attach(this, [this] { CheckFactoryCustomerTutorial(); });
        _listensForDrinks = true;
    }
}

void OnBoarding::CheckFactoryCustomerTutorial() {
    // Counts down before testing: with an amount of 3 the third customer starts the tour, and with
    // 1 the first does.
    if (--customerDrinkTutorialAmount > 0) return;
    if (auto* customers = CustomerManager::Instance()) customers->onCustomerGoingToDrink.Detach(_drinkHandle);
    _listensForDrinks = false;
    // Saved before the delay, so leaving the game while the tour is pending does not bring it
    // back.
    engine::SaveSystem::Store().Save(kDrinkTourKey, true);
    StartCoroutine(ShowMultipleTargetsWithDelay(drinkDelay, kDrinksTour));
}

engine::Routine OnBoarding::ShowMultipleTargetsWithDelay(float delay, int index) {
    co_await engine::WaitForSeconds(delay);
    ShowMultipleTargets(index);
}

// First of three cafe stages, each re-aiming the arrows. The player arrow points to the pizza
// producer while the zone arrow stands over the cafe producer, so the two are aimed by separate
// calls.
void OnBoarding::OnCafeQueueDone() {
    SetArrowsActivity(true, true, pizzaProducer.Get());
    PlaceZoneArrow(cafeProducer.Get(), 6.2f);
    if (Storage* s = pizzaStorage.Get()) s->StartTutorial(-1);
}

// Both arrows now share one target, the first desk; OnDeskTakeDone then clears them and reports
// the cafe tutorial.
void OnBoarding::OnCafeTutorialPizzaTakeDone() {
    SetArrowsActivity(true, true, firstDesk.Get());
    PlaceZoneArrow(firstDesk.Get(), 3.0f);
    if (Storage* s = deskStorage.Get()) s->StartTutorial(-1);
}

void OnBoarding::OnDeskTakeDone() {
    SetAllArrowsActivity(false);
    if (auto* analytics = Managers::AnalyticsManager::Instance()) analytics->SendAdjustEvents(kCafeDoneAttribution);
}

// The party stage uses the player arrow alone, so no zone arrow has to be placed.
void OnBoarding::OnCafePartyPizzaTakeDone() {
    SetArrowsActivity(true, false, partyLeft.Get());
    if (Storage* s = partyLeftStorage.Get()) s->StartTutorial(-1);
}

void OnBoarding::OnPartyTakeDone() { SetAllArrowsActivity(false); }

void OnBoarding::StartHrUpgradeTutorial() {
    for (const TutorialOpenerObjectGroup& g : openerGroup2)
        SetActiveObjectWithDelay(g.openerObject.Get(), g.delay, true);
    ShowMultipleTargets(kStaffTour);
}

// The object is active at once but has scale zero, so it stays unseen until its delay has passed
// and then grows to its own size.
void OnBoarding::SetActiveObjectWithDelay(engine::GameObject* obj, float delay, bool state) {
    if (!obj) return;
    obj->SetActive(state);
    engine::Transform& t = *obj->transform();
    // Read before the scale is zeroed. A second call during the tween would take the partial size
    // for the full one, so each object should be revealed once.
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale(engine::Vector3::zero);
    engine::DOScale(t, scale, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void OnBoarding::OnTutorialButtonClicked() {
    engine::GameObject* tick = completedObject.Get();
    // A click is ignored while a show runs or the tick is visible, so a replay cannot cut into the
    // change to the next step.
    if (IsAnyTutorialShowing() || (tick && tick->activeSelf())) return;
    // Shows the current step's target again as a request that is not real, which leaves the saved
    // count unchanged.
    AddTarget(_tempTarget.Get(), _tempDistance, kReplayDuration, true, false);
    SetArrowsActivity(false, true, nullptr);
    PlaceZoneArrow(_tempTarget.Get(), _tempDistance);
}

// Gives 0 when the list is empty or no machine is set.
int OnBoarding::GetHighestIndex() {
    int highest = 0;
    for (const auto& ref : machines)
        if (Machine* m = ref.Get()) highest = std::max(highest, m->GetCurrentIndex());
    return highest;
}

void OnBoarding::UpdateShiftingItems() {
    if (Machine* m = firstMachine.Get()) m->ShiftItemsTo(shiftDistance);
}

// Shows a finished zone by camera alone. The arrows are put out now and once more by ArrowRoutine
// a moment later.
void OnBoarding::ZoneCompleteShort(engine::Transform* target) {
    if (isBuildingTutorialDisabled) return;
    AddTarget(target, 3.0f, showDuration, true, false);
    SetAllArrowsActivity(false);
    StartCoroutine(ArrowRoutine());
}

// The request's listener may have turned the arrows on meanwhile.
engine::Routine OnBoarding::ArrowRoutine() {
    co_await engine::WaitForSeconds(kRetryDelay);
    SetAllArrowsActivity(false);
}

// Shows a group of targets one after another, each with its own camera, under a single movement
// lock. While another show is running the tour is tried again every second.
void OnBoarding::ShowMultipleTargets(int index) {
    // Recorded before any check, so tours that are disabled, put off or refused are listed too,
    // and a retried one appears again for each try.
    _requestedTours.push_back(index);
    if (disableMultipleShowing) return;
    if (IsAnyTutorialShowing()) {
        StartCoroutine(ShowMultipleTargetsWithDelay(1.0f, index));
        return;
    }
    // Target k is shown by camera k, so a group with more targets than cameras would read past the
    // end of myCams.
    if (index < 0 || index >= static_cast<int>(tutorialTargets.size()) ||
        tutorialTargets[static_cast<size_t>(index)].targets.size() > myCams.size()) {
        engine::Log::Error(engine::StrCat("OnBoarding: camera tour ", index, " has no group or more targets than the ",
                                          myCams.size(), " tour cameras; it is not shown."));
        return;
    }
    const TutorialTargets& group = tutorialTargets[static_cast<size_t>(index)];
    ToggleCharacter(false);
    _isTutorialShowing = true;
    engine::Transform* playerTarget = group.playerArrowDirection.Get();
    engine::Transform* zoneTarget = group.zoneArrowDirection.Get();
    // A tour turns on only the arrows it has a direction for.
    SetArrowsActivity(playerTarget != nullptr, zoneTarget != nullptr, playerTarget);
    if (zoneTarget) PlaceZoneArrow(zoneTarget, group.zoneArrowDistance);
    const size_t n = group.targets.size();
    for (size_t k = 0; k < n; ++k)
        StartCoroutine(
            ShowCamWithDelay(k == 0 ? 0.2f : group.delay * static_cast<float>(k), myCams[k], group.targets[k]));
    // With a delay of 2, three targets and a final delay of 1, the cameras take over at 0.2, 2 and
    // 4 seconds and the tour ends at 7.
    StartCoroutine(ToggleAllCamsWithDelay(group.delay * static_cast<float>(n) + group.finalDelay));
}

engine::Routine OnBoarding::ShowCamWithDelay(float delay, engine::Ref<engine::VirtualCamera> cam,
                                             engine::Ref<engine::Transform> target) {
    co_await engine::WaitForSeconds(delay);
    if (engine::VirtualCamera* c = cam.Get()) {
        c->follow = target;
        c->priority = kTourPriority;
    }
    // Set again for each camera, because a step's show that ends during the tour clears the flag.
    _isTutorialShowing = true;
}

engine::Routine OnBoarding::ToggleAllCamsWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Lowers every tour camera, used or not, before the stick is given back and other requests may
    // go ahead.
    for (const auto& ref : myCams)
        if (engine::VirtualCamera* c = ref.Get()) c->priority = -kTourPriority;
    ToggleCharacter(true);
    _isTutorialShowing = false;
}

// Remembers the wanted state even without tutorial items. A null lookTarget leaves the player
// arrow's present target in place.
void OnBoarding::SetArrowsActivity(bool player, bool zone, engine::Transform* lookTarget) {
    _playerArrow = player;
    _zoneArrow = zone;
    if (TutorialItems* items = tutorialItems.Get()) items->ToggleObjects(player, zone);
    if (lookTarget) PointPlayerArrow(lookTarget);
}

void OnBoarding::PointPlayerArrow(engine::Transform* target) {
    _playerArrowTarget = target;
    TutorialItems* items = tutorialItems.Get();
    if (TargetLooker* looker = items ? items->targetLooker.Get() : nullptr) looker->target = target;
}

void OnBoarding::SetAllArrowsActivity(bool state) { SetArrowsActivity(state, state, nullptr); }

// Only positions the arrow; whether it is visible is up to SetArrowsActivity.
void OnBoarding::PlaceZoneArrow(engine::Transform* target, float height) {
    _zoneArrowTarget = target;
    _zoneArrowHeight = height;
    if (TutorialItems* items = tutorialItems.Get()) items->SetTopArrowLocation(target, height);
}

}  // namespace Game::Scripts

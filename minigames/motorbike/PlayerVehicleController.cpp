/*
 * Drives the player's motorbike from touches, road contacts and spline triggers. Touches only set
 * a flag and vehicleStatus; each Update sends currentSpeed to the spline follower, then works out
 * the next speed from that status. A crash takes control away, holds the speed at zero while a
 * tween runs, then starts a coroutine that sets the bike back and returns control. InitItem has to
 * run before OnMiniGameStarted, because it collects the rider rigs and the player's brain from
 * which each ride picks its rider. The manager supplies settings, level and input.
 */
#include "minigames/motorbike/PlayerVehicleController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/input/TapController.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/SavedSwitches.h"
#include "minigames/motorbike/AIVehicleController.h"
#include "minigames/motorbike/MotorCustomer.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/VehicleStorage.h"

namespace Game::Scripts {

namespace {

// Falls back to default settings when there is no owner or no item, so callers need no null check.
// The static lives for the whole program, which keeps the returned reference valid.
const MiniGameSettings& Settings(const MotorMiniGameManager* owner) {
    static const MiniGameSettings defaults;
    return owner && owner->item ? *owner->item : defaults;
}

void Emphasis() {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHapticPatternsHaptics();
}

void Sound(const char* name) {
    if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound(name, 1.0f);
}

constexpr ModelType kCostumes[] = {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman,
                                   ModelType::Witch};

}  // namespace

// ---- lifecycle ----

void PlayerVehicleController::OnEnable() { Listen(true); }

void PlayerVehicleController::OnDisable() { Listen(false); }

// Detaches from the remembered controller before anything else, so calling it twice with true, as
// OnEnable and InitItem may do, never leaves two handlers attached.
void PlayerVehicleController::Listen(bool on) {
    if (TapController* old = _listenedTap.Get()) {
        old->onTouched.Detach(this, &PlayerVehicleController::OnTouched);
        old->onTouchReleased.Detach(this, &PlayerVehicleController::OnTouchReleased);
    }
    _listenedTap = nullptr;
    if (!on) return;
    // InitItem sets motorMiniGameManager first, so it is preferred; the base class's manager is
    // the fallback.
    MotorMiniGameManager* owner = motorMiniGameManager.Get() ? motorMiniGameManager.Get() : manager.Get();
    TapController* tap = owner ? owner->tapController.Get() : nullptr;
    if (!tap) return;
    tap->onTouched.Attach(this, &PlayerVehicleController::OnTouched);
    tap->onTouchReleased.Attach(this, &PlayerVehicleController::OnTouchReleased);
    _listenedTap = tap;
}

bool PlayerVehicleController::ModeOpen() const {
    const MotorMiniGameManager* owner = manager.Get();
    return owner && owner->IsInGame();
}

void PlayerVehicleController::InitItem(MotorMiniGameManager& owner) {
    // Set before the base call and before Listen, which looks for the tap controller through it.
    motorMiniGameManager = &owner;
    VehicleController::InitItem(owner);
    // These three replace whatever values the component was given, including the header's
    // defaults.
    amplitude = 0.11f;
    hapticFrequency = 0.15f;
    hapticFrequency2 = 0.11f;
    if (auto* levels = Managers::LevelManager::Instance())
        if (Managers::Level* level = levels->CurrentLevel())
            if (auto* refs = dynamic_cast<PlayerRefs*>(level->playerRefs.Get())) _brain = refs->playerBrain;
    if (StackNodeController* chain = stackNodeController.Get()) chain->InitNodes(Settings(&owner).nodeCount);
    // Cached because OnTriggerEnter compares each contact's layer with it; without a layer manager
    // the header's default stays.
    if (auto* layers = Managers::LayerManager::Instance()) _motorLevelItemIndex = layers->GetMotorLevelItemIndex();
    _ragdollDic.clear();
    for (const RagdollGroup& group : ragdollGroups) {
        RagdollController* rig = group.controller.Get();
        if (!rig) continue;
        // If two groups name the same costume, the later one wins.
        _ragdollDic[group.modelType] = rig;
        rig->SetRagdoll(false);
    }
    for (ModelType costume : kCostumes)
        if (!_ragdollDic.contains(costume))
            engine::Log::Warning(engine::StrCat("PlayerVehicleController: no rider ragdoll for the costume ",
                                                ModelTypeName(costume), "; a ride in it has no rider."));
    // OnEnable may have run before an owner was known and found no tap controller, so listening is
    // tried again here.
    if (isActiveAndEnabled()) Listen(true);
}

void PlayerVehicleController::ResetItem() {
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
    VehicleController::ResetItem();
    const MiniGameSettings& settings = Settings(manager.Get());
    if (StackNodeController* chain = stackNodeController.Get())
        chain->SetFollowSpeed(settings.stackFollowSpeed, settings.stackFollowOffset);
    // Acts on the rider of the last ride; before the first ride none is chosen and the call does
    // nothing.
    SetRagdoll(false);
    SetRenderers(true);
    if (engine::GameObject* start = gameStartObject.Get()) start->SetActive(true);
}

void PlayerVehicleController::OnMiniGameStarted() {
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(true);
    // The base call runs this class's ResetItem, which switches the follower off, then switches it
    // on again and fetches the level data. maxSpeed must therefore be read after it.
    VehicleController::OnMiniGameStarted();
    SetRenderers(true);
    _isEndReached = false;
    // Every ride starts from a standstill, whatever the last one ended with.
    currentSpeed = 0.0f;
    vehicleStatus = VehicleStatus::Stopped;
    MotorMiniGameManager* owner = manager.Get();
    MotorLevel* level = owner ? owner->currentLevel() : nullptr;
    maxSpeed = currentLevelData.playerSpeed;
    if (engine::SplineFollower* follower = splineController.Get()) {
        // The road goes in before the distance, which is measured along it.
        if (level && level->roadSpline.Get()) follower->SetSpline(level->roadSpline.Get());
        follower->SetDistance(startSplinePosition);
        follower->followSpeed = 0.0f;
        // Triggers are added at every ride start, so the old ones must go first or the end and
        // tutorial handlers would fire once per past ride.
        follower->ClearTriggers();
        engine::Ref<PlayerVehicleController> self = this;
        // The marker's distance is read once, here; moving the marker during the ride does not
        // move the trigger.
        if (engine::SplineFollower* end = level ? level->endSpline.Get() : nullptr)
            follower->AddTriggerAtDistance(end->distance(), [self] {
                if (PlayerVehicleController* bike = self.Get()) bike->OnEndReached();
            });
        if (engine::SplineFollower* tutorial = level ? level->startSpline.Get() : nullptr)
            follower->AddTriggerAtDistance(tutorial->distance(), [self] {
                if (PlayerVehicleController* bike = self.Get()) bike->OnTutorialPointReached();
            });
    }
    hasTutorial = true;
    _inCrash = false;
    // A recovery left over from the last ride would otherwise hand back control and raise
    // onPlayerRecovered in the middle of this one.
    StopCoroutine(_recovery);
    _recovery = {};
    // Hides every costume's model first, so that only the rig matching the player's current
    // costume is shown below.
    for (const auto& [costume, rig] : _ragdollDic)
        if (RagdollController* r = rig.Get())
            if (engine::Transform* model = r->modelTransform.Get()) model->gameObject()->SetActive(false);
    // Cleared before the lookup, so a costume without a rig rides with no rider instead of the
    // previous one.
    _ragdollController = nullptr;
    if (PlayerBrain* brain = _brain.Get())
        if (auto it = _ragdollDic.find(brain->currentModel); it != _ragdollDic.end()) _ragdollController = it->second;
    if (RagdollController* rider = _ragdollController.Get())
        if (engine::Transform* model = rider->modelTransform.Get()) model->gameObject()->SetActive(true);
    // Repeated after ResetItem because the rider may have changed since that call.
    SetRagdoll(false);
    if (engine::GameObject* start = gameStartObject.Get()) start->SetActive(true);
}

void PlayerVehicleController::Update() {
    // The base sends the speed worked out last frame to the spline and only then computes the new
    // one, so a change reaches the road one frame later.
    VehicleController::Update();
    // The engine's pitch follows the speed this frame worked out.
    if (ModeOpen()) UpdateSound();
}

void PlayerVehicleController::LateUpdate() {
    if (StackNodeController* chain = stackNodeController.Get()) chain->FollowNodes();
}

void PlayerVehicleController::OnClosed() {
    if (engine::GameObject* start = gameStartObject.Get()) start->SetActive(false);
    // The engine falls silent with the ride.
    if (engine::AudioSource* engineSound = source.Get()) engineSound->Stop();
}

// ---- input ----

void PlayerVehicleController::OnTouched() {
    // Kept apart from vehicleStatus because the status ignores touches during a crash;
    // RecoverRoutine reads this flag to learn whether the screen is still held.
    isTouched = true;
    SetSpeedIncreasing();
}

void PlayerVehicleController::OnTouchReleased() {
    isTouched = false;
    SetSpeedDecreasing();
}

void PlayerVehicleController::SetShaking(bool state) {
    if (VehicleStorage* storage = vehicleStorage.Get()) storage->SetShaking(state);
}

// ---- speed per frame ----

void PlayerVehicleController::GetVehicleStates() {
    if (!ModeOpen()) {
        SetExhaustAndHaptics(false);
        return;
    }
    // During the run-up the bike speeds up without a touch, and neither control nor status is
    // checked. The early return also skips exhaust, haptics and shaking.
    if (hasTutorial) {
        currentSpeed += increaseAcceleration;
        if (currentSpeed >= maxSpeed) {
            currentSpeed = maxSpeed;
            vehicleStatus = VehicleStatus::MaxSpeed;
        }
        return;
    }
    switch (vehicleStatus) {
        case VehicleStatus::SpeedIncreasing:
            if (hasControl) IncreaseSpeed();
            break;
        case VehicleStatus::SpeedDecreasing:
            if (hasControl) DecreaseSpeed();
            break;
        case VehicleStatus::RecoveringFromCrash:
            SetExhaustAndHaptics(false);
            break;
        // Both hold the current speed until a touch or release changes the status.
        case VehicleStatus::Stopped:
        case VehicleStatus::MaxSpeed:
            break;
    }
    // Returns before SetShaking, so a crash leaves the storage's shaking state as it was.
    if (_inCrash) {
        SetExhaustAndHaptics(false);
        return;
    }
    SetExhaustAndHaptics(vehicleStatus != VehicleStatus::Stopped);
    SetShaking(vehicleStatus == VehicleStatus::Stopped);
}

// Adds one step per call and stops exactly at the limit. With maxSpeed 10 and a step of 3 the
// speed goes 3, 6, 9, then 12 is cut to 10 and the status becomes MaxSpeed.
void PlayerVehicleController::IncreaseSpeed() {
    currentSpeed += increaseAcceleration;
    if (currentSpeed >= maxSpeed) {
        currentSpeed = maxSpeed;
        vehicleStatus = VehicleStatus::MaxSpeed;
    }
}

// Mirrors IncreaseSpeed down to zero: from 1 with a step of 0.4 it goes 0.6, 0.2, then the
// negative result is raised to 0 and the status becomes Stopped.
void PlayerVehicleController::DecreaseSpeed() {
    currentSpeed -= decreaseAcceleration;
    if (currentSpeed <= 0.0f) {
        currentSpeed = 0.0f;
        vehicleStatus = VehicleStatus::Stopped;
    }
}

void PlayerVehicleController::UpdateSound() {
    engine::AudioSource* engineSound = source.Get();
    if (!engineSound || !Managers::SoundSwitchOn()) return;
    if (!engineSound->isPlaying() && engineSound->clip()) engineSound->Play();
    // With the default multiplier 1 and minimum 0.2, speed 5 of 20 gives pitch 0.25, while speed 2
    // gives 0.1 and is raised to 0.2. A zero maxSpeed skips the division and also yields the
    // minimum.
    const float ratio = maxSpeed > 0.0f ? currentSpeed / maxSpeed * pitchMultiplier : 0.0f;
    engineSound->SetPitch(std::max(ratio, minimumPitchValue));
}

void PlayerVehicleController::SetExhaustAndHaptics(bool state) {
    // The timer runs even while state is false, so the first pulse after a quiet spell can come at
    // once. At an interval of 0.15 and frames of 0.06 it reaches 0.18 on the third frame, pulses
    // and restarts from 0.
    _hapticTimer += engine::Time::deltaTime();
    if (state && _hapticTimer > hapticFrequency) {
        if (Managers::HapticsSwitchOn())
            engine::PlatformSystem::Current().haptics().PlayEmphasis(amplitude, hapticFrequency2);
        _hapticTimer = 0.0f;
    }
    if (engine::ParticleSystem* exhaust = particle.Get()) exhaust->emission.enabled = state;
}

void PlayerVehicleController::OnTutorialPointReached() {
    VehicleController::OnTutorialPointReached();
    Emphasis();
    // A held screen lets the bike ride on at its present speed; otherwise it halts here.
    if (isTouched) return;
    vehicleStatus = VehicleStatus::Stopped;
    currentSpeed = 0.0f;
    // Written straight to the follower so the halt does not wait for the next Update.
    SetSplineSpeed(0.0f);
    vehicleStatus = VehicleStatus::SpeedDecreasing;
}

// ---- contacts ----

void PlayerVehicleController::OnTriggerEnter(engine::Collider& other) {
    // The layer test comes first, so contacts with unrelated objects cost no component lookup.
    if (other.gameObject()->layer() != _motorLevelItemIndex) return;
    MotorLevelItem* item = other.gameObject()->GetComponent<MotorLevelItem>();
    if (!item) return;
    if (auto* collectable = dynamic_cast<MotorCollectable*>(item)) {
        switch (collectable->motorCollectableType) {
            case MotorCollectableType::Pizza:
            case MotorCollectableType::Money:
                if (VehicleStorage* storage = vehicleStorage.Get()) storage->AddItemAtRoad(*collectable);
                break;
            case MotorCollectableType::Diamond:
                CollectDiamond(*collectable);
                break;
            default:
                throw std::invalid_argument("motorCollectableType");
        }
        collectable->OnInteracted();
    } else if (auto* traffic = dynamic_cast<AIVehicleController*>(item)) {
        CrashVehicle();
        traffic->CrashVehicle();
    } else if (auto* customer = dynamic_cast<MotorCustomer*>(item)) {
        if (customer->CanInteract()) {
            Emphasis();
            VehicleStorage* storage = vehicleStorage.Get();
            // The customer is happy only if there is a storage and it reports that the exchange
            // for the wanted amount succeeded.
            customer->SetHappy(storage && storage->TransformPizzaToMoney(customer->amount));
            customer->OnInteracted();
        }
    }
    // Reached for each item that got this far, even a customer who could not be served.
    item->OnPlayerInteract();
}

void PlayerVehicleController::CollectDiamond(MotorCollectable& diamond) {
    // Keeps a diamond that is touched again from being counted twice.
    if (diamond.isInteracted) return;
    Emphasis();
    Sound("pop");
    diamond.OnInteracted();
    const MiniGameSettings& settings = Settings(manager.Get());
    engine::Transform* t = diamond.transform();
    // Parented before the tweens start, because both work in local space: their zero target is
    // then the collect point itself.
    t->SetParent(collectPoint.Get());
    engine::Ref<MotorCollectable> ref = &diamond;
    engine::DOLocalJump(*t, engine::Vector3::zero, settings.itemJumpPower, 1, settings.itemJumpDuration)
        .SetId(MotorMiniGameManager::kPickupTweenId)
        .OnComplete([ref] {
            if (MotorCollectable* d = ref.Get()) d->gameObject()->SetActive(false);
        });
    engine::DOLocalRotate(*t, engine::Vector3::zero, settings.itemJumpDuration)
        .SetId(MotorMiniGameManager::kPickupTweenId);
    // Counted at the touch, not when the jump lands, so the amount does not depend on the tween
    // finishing.
    if (VehicleStorage* storage = vehicleStorage.Get())
        storage->AddCurrency(MotorCollectableType::Diamond, diamond.amount);
}

// ---- crash ----

void PlayerVehicleController::CrashVehicle() {
    // Sets RecoveringFromCrash, under which touches and releases can no longer change the status.
    VehicleController::CrashVehicle();
    Sound("crash");
    Emphasis();
    if (VehicleStorage* storage = vehicleStorage.Get()) storage->OnVehicleCrashed();
    onPlayerCrashed.Raise();
    SetRagdoll(true);
    _inCrash = true;
    const MiniGameSettings& settings = Settings(manager.Get());
    engine::Ref<PlayerVehicleController> self = this;
    // Reset so the tween runs from 0 to 1 over crashDuration. Besides keeping time, its setter
    // forces currentSpeed to 0 at every step.
    _crashClock = 0.0f;
    engine::Tweens::To([self] { return self.Get() ? self->_crashClock : 0.0f; },
                       [self](float v) {
                           if (PlayerVehicleController* bike = self.Get()) {
                               bike->_crashClock = v;
                               bike->currentSpeed = 0.0f;
                           }
                       },
                       1.0f, settings.crashDuration)
        .SetId(MotorMiniGameManager::kCrashTweenId)
        .SetTarget(this)
        .OnComplete([self] {
            if (PlayerVehicleController* bike = self.Get()) {
                // Stops an earlier recovery so that only one runs at a time.
                bike->StopCoroutine(bike->_recovery);
                bike->_recovery = bike->StartCoroutine(bike->RecoverRoutine());
            }
        });
}

engine::Routine PlayerVehicleController::RecoverRoutine() {
    const MiniGameSettings& settings = Settings(manager.Get());
    onPlayerGoBack.Raise();
    SetRagdoll(false);
    SetRenderers(false);
    // The set-back stops at the start of the road: at distance 12 with a set-back of 20, the
    // result of -8 becomes 0.
    if (engine::SplineFollower* follower = splineController.Get())
        follower->SetDistance(std::max(follower->distance() - settings.crashBackDistance, 0.0f));
    if (VehicleStorage* storage = vehicleStorage.Get()) storage->OnVehicleGoBack();
    co_await engine::WaitForSeconds(settings.crashDuration2);
    // If the mode closed during the wait, the bike stays hidden and marked as crashed; the next
    // OnMiniGameStarted clears both.
    if (!ModeOpen()) co_return;
    SetRenderers(true);
    hasControl = true;
    vehicleStatus = isTouched ? VehicleStatus::SpeedIncreasing : VehicleStatus::SpeedDecreasing;
    // Raised before _inCrash is cleared, so listeners still see inCrash() as true.
    onPlayerRecovered.Raise();
    _inCrash = false;
}

// ---- end point ----

void PlayerVehicleController::OnEndReached() {
    if (_isEndReached) return;
    _isEndReached = true;
    // Later touches may still change the status, but without control they no longer change the
    // speed.
    hasControl = false;
    isTouched = false;
    currentSpeed = maxSpeed;
    if (VehicleStorage* storage = vehicleStorage.Get()) storage->OnEndReached();
    SetSplineSpeed(0.0f);
    Emphasis();
}

// ---- rider ----

void PlayerVehicleController::SetRagdoll(bool state) {
    RagdollController* rider = _ragdollController.Get();
    // Without a rider the other rigs are left as they are too.
    if (!rider) return;
    const MiniGameSettings& settings = Settings(manager.Get());
    rider->SetRagdoll(state, settings.modePlayer, settings.forcePlayer);
    for (const auto& ref : otherRagdollControllers)
        if (RagdollController* other = ref.Get()) other->SetRagdoll(state, settings.modePlayer, settings.forceVehicle);
}

void PlayerVehicleController::SetRenderers(bool state) {
    for (const auto& ref : renderers)
        if (engine::Renderer* r = ref.Get()) r->enabled = state;
}

// Rebuilds the list from scratch, so entries added by hand are lost.
void PlayerVehicleController::GetChildRenderers() {
    renderers.clear();
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
}

}  // namespace Game::Scripts

/*
 * Drives one traffic vehicle through a ride: the start resets its speed and switches its spline
 * follower on after a short delay, and GetVehicleStates then builds up speed step by step. The
 * WayController found at Awake links it to the other vehicles of its road. A crash stops them
 * through that link, and the end of a timer tween sets the vehicle and then the road going again.
 * Reaching the end of a lap changes the visible renderer and blanks the trails for a frame.
 */
#include "minigames/motorbike/AIVehicleController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/WayController.h"

namespace Game::Scripts {

namespace {
constexpr float kFollowDelay = 0.1f;
constexpr float kCrashHoldExtra = 0.1f;  // the road waits a little past the rider's fall
}  // namespace

void AIVehicleController::Awake() {
    WayController* way = GetComponentInParent<WayController>();
    if (!way) {
        engine::Log::Warning(engine::StrCat("AIVehicleController '", gameObject()->name(),
                                            "': no WayController among its parents; a hit stops only this vehicle."));
        return;
    }
    _wayController = way;
    // Joining the road here is what lets a crash on either side reach the other: the road can only
    // stop vehicles it knows.
    way->AddVehicle(*this);
}

void AIVehicleController::Start() {
    vehicleStatus = VehicleStatus::SpeedIncreasing;
    ChangeRenderer();
}

void AIVehicleController::OnMiniGameStarted() {
    VehicleController::OnMiniGameStarted();
    // Drops a delayed start still pending from an earlier call. If the ride started again 0.05 s
    // after the first time, the old routine would enable the follower 0.05 s too early.
    StopCoroutine(_follow);
    _follow = StartCoroutine(FollowAfter(kFollowDelay));
    hasControl = true;
    vehicleStatus = VehicleStatus::SpeedIncreasing;
    currentSpeed = 0.0f;
    maxSpeed = currentLevelData.aiVehicleSpeed;
    if (engine::SplineFollower* follower = splineController.Get())
        follower->followSpeed = currentLevelData.aiVehicleSpeed;
}

engine::Routine AIVehicleController::FollowAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(true);
}

// Only SpeedIncreasing changes the speed, by one fixed step per call. With a step of 3 and a
// maximum of 10 it goes 3, 6, 9, then 12 is cut to 10 and the status becomes MaxSpeed. The other
// known states leave the speed alone.
void AIVehicleController::GetVehicleStates() {
    switch (vehicleStatus) {
        case VehicleStatus::SpeedIncreasing:
            currentSpeed += increaseAcceleration;
            if (currentSpeed >= maxSpeed) {
                currentSpeed = maxSpeed;
                vehicleStatus = VehicleStatus::MaxSpeed;
            }
            break;
        case VehicleStatus::Stopped:
        case VehicleStatus::SpeedDecreasing:
        case VehicleStatus::MaxSpeed:
        case VehicleStatus::RecoveringFromCrash:
            break;
        default:
            throw std::invalid_argument("vehicleStatus");
    }
}

void AIVehicleController::StopVehicle() {
    vehicleStatus = VehicleStatus::Stopped;
    currentSpeed = 0.0f;
}

void AIVehicleController::SpeedIncreaseVehicle() { vehicleStatus = VehicleStatus::SpeedIncreasing; }

// The old look is hidden before the new one is picked, so drawing the same renderer twice still
// leaves it visible. With an empty list the vehicle ends up with its old look hidden.
void AIVehicleController::ChangeRenderer() {
    if (engine::MeshRenderer* shown = currentRenderer.Get()) shown->enabled = false;
    if (vehicleRenderers.empty()) return;
    // Relies on Range leaving out its upper bound: three renderers give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(vehicleRenderers.size()));
    currentRenderer = vehicleRenderers[static_cast<size_t>(pick)];
    if (engine::MeshRenderer* shown = currentRenderer.Get()) shown->enabled = true;
}

void AIVehicleController::OnEndReached() {
    for (const auto& ref : particleObjects)
        if (engine::GameObject* trail = ref.Get()) trail->SetActive(false);
    StartCoroutine(ShowParticlesNextFrame());
    ChangeRenderer();
}

engine::Routine AIVehicleController::ShowParticlesNextFrame() {
    co_await engine::NextFrame{};
    for (const auto& ref : particleObjects)
        if (engine::GameObject* trail = ref.Get()) trail->SetActive(true);
}

void AIVehicleController::CrashVehicle() {
    VehicleController::CrashVehicle();
    WayController* way = _wayController.Get();
    if (way) way->StopOtherVehicles(*this);
    const MotorMiniGameManager* owner = manager.Get();
    // A crashDuration of 1.5 holds the road for 1.6 s, and so does a missing manager or item.
    const float hold = (owner && owner->item ? owner->item->crashDuration : 1.5f) + kCrashHoldExtra;
    // The callbacks hold a reference, not a bare this, and test it each time, because the vehicle
    // may be destroyed while the tween runs.
    engine::Ref<AIVehicleController> self = this;
    _crashClock = 0.0f;
    engine::Tweens::To([self] { return self.Get() ? self->_crashClock : 0.0f; },
                       [self](float v) {
                           if (AIVehicleController* vehicle = self.Get()) {
                               vehicle->_crashClock = v;
                               // Repeated on every tween step, so speed gained in between does not
                               // last during the hold.
                               vehicle->currentSpeed = 0.0f;
                           }
                       },
                       1.0f, hold)
        .SetId(MotorMiniGameManager::kCrashTweenId)
        .SetTarget(this)
        .OnComplete([self] {
            // This vehicle gets its control and status back before the road is told to speed up
            // the rest.
            AIVehicleController* vehicle = self.Get();
            if (!vehicle) return;
            vehicle->hasControl = true;
            vehicle->vehicleStatus = VehicleStatus::SpeedIncreasing;
            if (WayController* road = vehicle->_wayController.Get()) road->SpeedIncreaseAllVehicles(*vehicle);
        });
}

}  // namespace Game::Scripts

/*
 * Holds the speed and status handling shared by vehicles that ride a spline. Update pushes
 * currentSpeed to the follower and then lets GetVehicleStates decide the next value, while the
 * touch helpers, reset, ride start and crash only change the state it works from.
 */
#include "minigames/motorbike/VehicleController.h"

#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

void VehicleController::Update() {
    SetSplineSpeed(currentSpeed);
    GetVehicleStates();
}

void VehicleController::SetSplineSpeed(float speed) {
    if (engine::SplineFollower* follower = splineController.Get()) follower->followSpeed = speed;
}

void VehicleController::SetSpeedIncreasing() {
    // A crash outranks input until the status is changed elsewhere.
    if (vehicleStatus != VehicleStatus::RecoveringFromCrash) vehicleStatus = VehicleStatus::SpeedIncreasing;
}

void VehicleController::SetSpeedDecreasing() {
    if (vehicleStatus != VehicleStatus::RecoveringFromCrash) vehicleStatus = VehicleStatus::SpeedDecreasing;
}

void VehicleController::ResetItem() {
    MotorLevelItem::ResetItem();
    if (engine::SplineFollower* follower = splineController.Get()) {
        // The motorbike's follower gets its road at the first ride start.
        if (follower->spline()) follower->SetDistance(startSplinePosition);
        follower->SetEnabled(false);
    }
}

void VehicleController::OnMiniGameStarted() {
    // Virtual, so a subclass's reset runs here as well. It leaves the follower disabled, which is
    // why it is enabled again below.
    ResetItem();
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->SetEnabled(true);
        if (follower->spline()) follower->SetDistance(startSplinePosition);
    }
    if (engine::GameObject* start = gameStartObject.Get()) start->SetActive(true);
    if (MotorMiniGameManager* owner = manager.Get()) currentLevelData = owner->currentLevelData;
}

void VehicleController::CrashVehicle() {
    hasControl = false;
    vehicleStatus = VehicleStatus::RecoveringFromCrash;
}

}  // namespace Game::Scripts

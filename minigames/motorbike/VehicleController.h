#pragma once
// The base of the ride's vehicles (the player's motorbike and the traffic): a level item that a
// spline follower moves at the vehicle's current speed. The ride itself fills in the speed logic.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/splines/SplineFollower.h"
#include "game/state/remote/MotorLevelData.h"
#include "minigames/motorbike/MotorLevelItem.h"
#include "minigames/motorbike/VehicleStatus.h"

namespace Game::Scripts {

class VehicleController : public MotorLevelItem {
public:
    VehicleStatus vehicleStatus = VehicleStatus::Stopped;
    float maxSpeed = 30.0f;
    float increaseAcceleration = 0.8f;
    float decreaseAcceleration = 1.0f;
    engine::Ref<engine::GameObject> gameStartObject;  // shown while the ride is open
    ZorvStudio::RemoteConfigs::MotorLevelData currentLevelData;
    float startSplinePosition = 0.0f;
    engine::Ref<engine::SplineFollower> splineController;
    float currentSpeed = 0.0f;
    bool hasControl = false;
    bool hasTutorial = false;
    bool isTouched = false;

    bool CanControl() const { return hasControl && !hasTutorial; }

    // Hands the speed to the follower, then works out the next one.
    void Update() override;
    void ResetItem() override;
    void OnMiniGameStarted() override;
    virtual void GetVehicleStates() {}
    virtual void CrashVehicle();
    virtual void OnTutorialPointReached() { hasTutorial = false; }

    void SetSplineSpeed(float speed);
    void SetSpeedIncreasing();
    void SetSpeedDecreasing();
};

}  // namespace Game::Scripts

#pragma once
// The vacuum robot: while it works it drives from one café robot destination to the next with its
// pick-up trigger on, and when its time is up it parks at its start point.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/buildings/cafe/RobotDestinations.h"
#include "game/rewards/offers/RobotTaskCycle.h"
#include "game/state/catalogue/GameAreaLevel.h"

namespace Game::Scripts {

class MoneyVacuumer;

class RobotBrain : public engine::MonoBehaviour {
public:
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
    static constexpr std::string_view kIsWorking = "IsWorking";
    static constexpr float kParkDuration = 0.4f;

    engine::Ref<engine::SphereCollider> trigger;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
    engine::Ref<RobotDestinations> robotDestinations;
    RobotTaskCycle robotTaskCycle = RobotTaskCycle::Idle;
    float stoppingDistance = 0.4f;

    void InitBrain(MoneyVacuumer* offer, float duration, float size, float moveSpeed);
    void StartBrain(bool useTimer);
    void OnShow();
    void AbortMission() { OnBrainInactive(); }
    void OnBrainInactive();
    // false pauses the work (a full-screen sub-mode is open).
    void SetWorkingState(bool state);
    void SetDebugDuration(float value) { _duration = value; }
    void OnAreaChanged() {}
    // One step of the work; throws std::out_of_range for a state outside the three.
    void CheckTaskCycle();

    void LateUpdate() override { CheckTaskCycle(); }
    void OnDestroy() override;

    engine::Transform* destination() const { return _destination.Get(); }
    float duration() const { return _duration; }
    bool isWorkingDisabled() const { return _isWorkingDisabled; }

private:
    void FindRelatedTarget();
    void SetParts(bool state);
    void SetWorkingAnimation(bool state);
    void DriveTo(engine::Transform& target);

    engine::Ref<MoneyVacuumer> _moneyVacuumer;
    engine::Ref<engine::Transform> _destination;
    float _duration = 120.0f;
    bool _isWorkingDisabled = false;
    bool _warnedNoDestination = false;
    engine::Ref<engine::Behaviour> _timerSource;  // the badge's countdown that ends the work
};

}  // namespace Game::Scripts

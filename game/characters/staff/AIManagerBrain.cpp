/*
 * Runs the manager as a walk-or-sleep loop. Logic adds up time in sleepTimer, puts the manager to
 * sleep once lazyTime is reached, and otherwise lets CheckTask steer to the front entry of the
 * worker manager's chef list. The trigger and collision callbacks both end in WakeUp, which
 * restarts the timer and the walk. InitProperties has to run first, because it fetches the worker
 * manager and arms the timer.
 */
#include "game/characters/staff/AIManagerBrain.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/staff/WorkerManager.h"

namespace Game::Scripts {

void AIManagerBrain::InitProperties() {
    CharacterBrainBase::InitProperties();
    _timerCheck = true;
    if (auto* hand = slapHand.Get()) hand->SetActive(false);
    ApplyAgentSettings();
    _workerManager = WorkerManager::Instance();
    SetEmission(0.0f);
}

std::vector<engine::Ref<engine::Transform>>* AIManagerBrain::ChefTransforms() {
    WorkerManager* manager = _workerManager.Get();
    if (!manager) return nullptr;
    // Entries whose transform is gone are erased from the manager's own vector, so FirstChef can
    // take front() without skipping dead references.
    std::erase_if(manager->chefTransforms, [](const engine::Ref<engine::Transform>& t) { return !t; });
    return &manager->chefTransforms;
}

engine::Transform* AIManagerBrain::FirstChef() {
    auto* chefs = ChefTransforms();
    return chefs && !chefs->empty() ? chefs->front().Get() : nullptr;
}

void AIManagerBrain::SetSpeed(float speed) {
    if (auto* agent = navMeshAgent.Get()) agent->SetSpeed(speed);
}

void AIManagerBrain::SetSavedSpeed() {
    if (const auto& data = PersistData()) SetSpeed(data->movementSpeed);
}

void AIManagerBrain::SetEmission(float rate) {
    if (auto* particles = sleepParticle.Get()) particles->emission.rateOverTime = rate;
}

void AIManagerBrain::Logic() {
    if (_timerCheck) sleepTimer += engine::Time::deltaTime();
    // Clearing _timerCheck makes this a one-time entry: with lazyTime 10, the frame that brings
    // sleepTimer to 10 or more fires the Sleep trigger, and the timer then stands still until
    // WakeUp sets the flag again.
    if (_timerCheck && sleepTimer >= lazyTime) {
        isSleeping = true;
        _timerCheck = false;
        SetSpeed(0.0f);
        taskCycles = Tasks::SleepCycle;
        if (auto* a = animator.Get()) a->SetTrigger(Sleep);
        SetEmission(3.0f);
    }
    if (!isSleeping && FirstChef()) {
        CheckTask();
    } else {
        SetSpeed(0.0f);
        if (CharacterAnimator* a = Animator()) a->SetVelocity(0.0f);
    }
}

void AIManagerBrain::CheckTask() {
    if (!FirstChef()) return;
    if (!_oneTime) {
        target = FirstChef();
        taskCycles = Tasks::WalkChefCycle;
        _oneTime = true;
    }
    // False means the manager has arrived. _oneTime is then cleared so the next call picks a
    // target afresh, and the walk goes on to whichever chef is first by now.
    if (!IsDestinationReach()) {
        _oneTime = false;
        taskCycles = Tasks::WalkChefCycle;
    } else if (taskCycles != Tasks::WalkChefCycle) {
        return;
    }
    SetSavedSpeed();
    target = FirstChef();
    Movement();
}

bool AIManagerBrain::IsDestinationReach() { return IsDestinationReachWith(0.5f); }

void AIManagerBrain::Movement() { WalkTo(target.Get()); }

void AIManagerBrain::SetCycleWalk() {
    SetSavedSpeed();
    _oneTime = false;
    CheckTask();
    taskCycles = Tasks::WalkChefCycle;
    CheckChefList();
}

void AIManagerBrain::CheckChefList() {
    if (FirstChef()) {
        SetSavedSpeed();
    } else {
        SetSpeed(0.0f);
        if (CharacterAnimator* a = Animator()) a->SetVelocity(0.0f);
    }
}

void AIManagerBrain::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() == playerLayerIndex) WakeUp();
}

void AIManagerBrain::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() && collision.gameObject()->layer() == playerLayerIndex) WakeUp();
}

// A touch while awake also restarts the timer and the walk. The Idle trigger, the particles and
// the slap hand are changed only when the manager was asleep.
void AIManagerBrain::WakeUp() {
    sleepTimer = 0.0f;
    _oneTime = true;
    CheckTask();
    SetCycleWalk();
    if (!isSleeping) return;
    if (auto* a = animator.Get()) a->SetTrigger(Idle);
    SetEmission(0.0f);
    if (auto* hand = slapHand.Get()) hand->SetActive(true);
    isSleeping = false;
    _timerCheck = true;
}

}  // namespace Game::Scripts

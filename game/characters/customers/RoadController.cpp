/*
 * Drives a customer along its path by adjusting the follower's speed each frame and reacting to
 * the follower's two events. Update holds the customer while it is paused or too close to the one
 * in front. A control point accepted by the manager raises onPointReached and pauses it until
 * ResumeCustomerMovement. The path's end starts a coroutine that moves the customer to the next
 * road's queue, or removes it after the last road. The field speed is the wanted speed and
 * followSpeed the applied one, so a hold does not lose the former.
 */
#include "game/characters/customers/RoadController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/CustomerStacker.h"

namespace Game::Scripts {

void RoadController::Awake() {
    // CreativeInit overwrites both values, so the prefab's own are kept here for ResetForReuse.
    _builtSpeed = speed;
    _builtFollowDistance = maxFollowDistance;
}

void RoadController::ResetForReuse() {
    StopAllCoroutines();
    // A hand-over stopped halfway, or one that ended on a last road, leaves this flag set;
    // uncleared, it would make the reused customer ignore the end of its path.
    _handingOver = false;
    _customerRoad = nullptr;
    roadControllerInFront = nullptr;
    isPaused = false;
    speed = _builtSpeed;
    maxFollowDistance = _builtFollowDistance;
    SetEnabled(true);
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->SetEnabled(true);
        follower->follow = true;
    }
}

void RoadController::Init() {
    AddListenerToSpline();
    if (auto* stacker = customerStacker.Get()) stacker->GetRandomModel();
    ChangeSpeed(speed);
}

void RoadController::CreativeInit(CustomerRoad& road) {
    AddListenerToSpline();
    _customerRoad = &road;
    speed = road.creativeValues.moveSpeed;
    maxFollowDistance = road.creativeValues.distance;
    ChangeSpeed(speed);
}

void RoadController::AddListenerToSpline() {
    engine::SplineFollower* follower = splineController.Get();
    if (!follower) return;
    // Attaching only to an empty event keeps a reused customer, whose Init runs again, from being
    // attached twice.
    if (follower->onControlPointPassed.empty()) follower->onControlPointPassed.Attach(this, &RoadController::ControlCp);
    if (follower->onEndReached.empty())
        follower->onEndReached.Attach(this, &RoadController::AddOrRemoveCustomerToSpline);
}

void RoadController::ChangeSpeed(float value) {
    if (auto* follower = splineController.Get()) follower->followSpeed = value;
    if (auto* stacker = customerStacker.Get()) stacker->SetAnimatorSpeed(value);
}

void RoadController::Hold(engine::SplineFollower& follower) {
    follower.followSpeed = 0.0f;
    if (auto* stacker = customerStacker.Get()) stacker->SetAnimatorSpeed(0.0f);
}

// Undoes the pause set by ControlCp. The speed itself returns with the next FollowTarget, and a
// hand-over waiting for the pause to end goes on.
void RoadController::ResumeCustomerMovement() {
    if (auto* follower = splineController.Get()) follower->follow = true;
    isPaused = false;
}

void RoadController::SetSplinePosition(float distance) {
    if (auto* follower = splineController.Get()) follower->SetDistance(distance);
}

// Inline: every customer asks every frame; only this file calls it.
inline CustomerManager* RoadController::Manager() {
    CustomerManager* kept = _manager.Get();
    return kept ? kept : FindManager();
}

CustomerManager* RoadController::FindManager() {
    CustomerManager* manager = CustomerManager::Instance();
    _manager = manager;
    return manager;
}

void RoadController::Update() { FollowTarget(); }

// Runs for every customer every frame, so each handle read here counts.
void RoadController::FollowTarget() {
    engine::SplineFollower* follower = splineController.Get();
    CustomerManager* manager = Manager();
    if (!follower || !manager) return;
    RoadController* front = roadControllerInFront.Get();
    engine::SplineFollower* frontFollower = front ? front->splineController.Get() : nullptr;
    // Only a customer close behind another asks whether it heads its queue (the head follows
    // nobody); asking is a walk of the queue, so every customer asking made a long road quadratic.
    if (frontFollower && frontFollower->distance() - follower->distance() < maxFollowDistance &&
        !HeadsItsQueue(*manager, follower->spline())) {
        // With the front customer at 5.0 and this one at 4.0, the gap of 1.0 is below the default
        // 1.22, so it stops. Distances count along each follower's own path, so a front customer
        // that has just started another road gives a negative gap; the queue check lets the head
        // go on regardless.
        Hold(*follower);
        return;
    }
    if (isPaused) {
        Hold(*follower);
        return;
    }
    // After a hold followSpeed is 0, so a speed of 2 differs by more than 0.1 and is applied
    // again. Once it matches, the follower and animator are not rewritten each frame.
    if (std::fabs(follower->followSpeed - speed) > 0.1f) ChangeSpeed(speed);
}

bool RoadController::HeadsItsQueue(CustomerManager& manager, const engine::Spline* path) {
    CustomerManager::Queue* queue = manager.QueueOnPath(path);
    // Another id is another customer; only the same id needs resolving.
    const uint32_t id = GetInstanceID();
    // A path without a queue, or with an empty one, counts as not heading it, so a close customer
    // is held.
    if (!queue || queue->empty() || (*queue)[0].rawId() != id || (*queue)[0].Get() != this) return false;
    // A customer is queued once; should it appear again further back, that place counts.
    for (size_t i = 1; i < queue->size(); ++i)
        if ((*queue)[i].rawId() == id && (*queue)[i].Get() == this) return false;
    return true;
}

void RoadController::ControlCp(int index) {
    engine::SplineFollower* follower = splineController.Get();
    auto* manager = CustomerManager::Instance();
    if (!follower || !manager || !manager->ControlCp(follower->spline(), index) || isPaused) return;
    // The pause is set after the listeners are called, so a listener must not resume the customer
    // from within this event: the lines below would pause it again.
    onPointReached.Raise();
    isPaused = true;
    follower->follow = false;
}

void RoadController::AddOrRemoveCustomerToSpline() {
    // The end may be reported again while the coroutine is still waiting; the flag keeps it to one
    // hand-over at a time.
    if (_handingOver) return;
    _handingOver = true;
    StartCoroutine(AddOrRemoveCustomerToSplineWithDelay());
}

// Waits out a pause first, so a customer stopped at a serving point is not moved on before it is
// resumed.
engine::Routine RoadController::AddOrRemoveCustomerToSplineWithDelay() {
    while (isPaused) co_await engine::WaitForEndOfFrame{};
    auto* manager = CustomerManager::Instance();
    engine::SplineFollower* follower = splineController.Get();
    CustomerRoad* current = manager && follower ? manager->FindCustomerRoadWithSpline(follower->spline()) : nullptr;
    if (!current) {
        engine::Log::Error(engine::StrCat("RoadController on '", gameObject()->name(),
                                          "': its path is no registered road; add the road to the CustomerManager."));
        _handingOver = false;
        co_return;
    }
    // The loop can wait for many seconds, so the road is held by a reference that is checked again
    // on each round, in case the road is gone by then.
    engine::Ref<CustomerRoad> road = current;
    CustomerRoad* next = nullptr;
    while (true) {
        if (!road.Get()) {
            _handingOver = false;
            co_return;
        }
        // Without a free next road this is tried again every second, and the customer keeps its
        // place in the old queue. On the last road the loop ends at once, whatever the answer.
        next = manager->TryGetEmptySpline(*road.Get(), *this);
        if (next || road->isLastRoad) break;
        co_await engine::WaitForSeconds(1.0f);
        manager = CustomerManager::Instance();
        if (!manager) co_return;
    }
    manager->DequeueCustomer(*this, *road.Get());
    if (road->isLastRoad) {
        // The carried items go back to the pool before the customer is removed. _handingOver stays
        // set, so another end event cannot start a second removal.
        if (auto* stacker = customerStacker.Get()) stacker->ResetVariables();
        manager->RemoveCustomer(*this, 0.1f);
        co_return;
    }
    manager->EnqueueCustomer(*this, *next);
    SetSplinePosition(0.0f);
    // Cleared last, once the customer is at the start of its new road, so that road's end can
    // start the next hand-over.
    _handingOver = false;
}

}  // namespace Game::Scripts

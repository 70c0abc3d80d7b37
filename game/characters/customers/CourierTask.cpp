/*
 * Runs a loop driven by the spline follower's events, with Update working only while the courier
 * stands at its stop. ControlPoint opens that phase by setting _sendRequest, TryTake lowers
 * _currentWantedPizza to zero, and ContinueCourier pays and closes it. SplineEndReach then clears
 * the load and the total before the timed restart.
 */
#include "game/characters/customers/CourierTask.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::Storage;

void CourierTask::Start() {
    // The remote configuration replaces whatever taskTimer was set on the object.
    taskTimer = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().courierTaskDuration;
    if (minPizza < 1) {
        // With no pizza wanted the courier would never leave its stop.
        engine::Log::Warning(
            engine::StrCat("CourierTask on '", gameObject()->name(), "': minPizza ", minPizza, " is taken as 1."));
        minPizza = 1;
    }
    SetVariables();
    if (auto* follower = splineController.Get()) {
        follower->followSpeed = defaultSpeed;
        // The follower reports every control point it passes, so the others are filtered out here.
        follower->onControlPointPassed.Attach(this, [this](int index) {
            if (index == stopControlPoint) ControlPoint();
        });
        follower->onEndReached.Attach(this, &CourierTask::SplineEndReach);
    }
    if (auto* bubble = customerRequest.Get()) bubble->SetActive(false);
}

void CourierTask::SetVariables() {
    _currentWantedPizza = minPizza;
    ShowWanted();
    // The box holds exactly one order, so its capacity follows the wanted amount.
    if (auto* box = courierInputStorage.Get()) box->SetCapacity(_currentWantedPizza);
}

void CourierTask::ShowWanted() {
    if (auto* text = currentCapacityText.Get()) text->SetText(std::to_string(_currentWantedPizza));
}

void CourierTask::ControlPoint() {
    if (auto* follower = splineController.Get()) follower->SetEnabled(false);
    if (auto* box = courierInputStorage.Get()) {
        box->currentState = Storage::State::Empty;
        box->SetCollider(false);
    }
    if (auto* bubble = customerRequest.Get()) bubble->SetActive(true);
    _sendRequest = true;
}

void CourierTask::Update() {
    if (!_sendRequest) return;
    // Spaces the takes more than 0.2 seconds apart, the same time AddItem is given. While the
    // counter is empty the timer stays above 0.2, so a newly arrived pizza is taken on the next
    // frame.
    if (_timer > 0.2f)
        TryTake();
    else
        _timer += engine::Time::deltaTime();
    if (_currentWantedPizza <= 0) ContinueCourier();
}

// Every early return leaves the timer and the order untouched. Only a pizza really taken adds its
// value, lowers the count and restarts the spacing.
void CourierTask::TryTake() {
    Storage* counter = inputStorage.Get();
    if (!counter || counter->IsEmpty() || _currentWantedPizza <= 0) return;
    auto* item = counter->TakeLastItem();
    if (!item) return;
    if (auto* box = courierInputStorage.Get()) StartCoroutine(box->AddItem(item, 0.2f));
    totalMoney += item->value;
    item->TogglePizzaBox(true);
    --_currentWantedPizza;
    ShowWanted();
    _timer = 0.0f;
}

void CourierTask::ContinueCourier() {
    if (auto* pile = moneySpawner.Get())
        pile->SpawnMoney(*transform(), true, totalMoney);
    else
        engine::Log::Error(engine::StrCat("CourierTask on '", gameObject()->name(),
                                          "': no money pile for a payment of ", totalMoney,
                                          "; link its MoneySpawner."));
    if (auto* follower = splineController.Get()) follower->SetEnabled(true);
    if (auto* bubble = customerRequest.Get()) bubble->SetActive(false);
    // The wanted count stays at zero until the route's end, so without this the next Update would
    // pay again.
    _sendRequest = false;
}

void CourierTask::SplineEndReach() {
    if (auto* box = courierInputStorage.Get()) {
        box->RemoveAllItems();
        box->currentState = Storage::State::Empty;
    }
    if (auto* follower = splineController.Get()) {
        follower->SetDistance(0.1f);
        follower->SetEnabled(false);
    }
    // Cleared before the next trip; otherwise its payment would include this one's.
    totalMoney = 0;
    SetVariables();
    for (auto& effect : particles)
        if (auto* p = effect.Get()) p->Stop();
    StartCoroutine(EnableSplineWithDelay());
}

engine::Routine CourierTask::EnableSplineWithDelay() {
    co_await engine::WaitForSeconds(taskTimer);
    if (auto* follower = splineController.Get()) follower->SetEnabled(true);
    for (auto& effect : particles)
        if (auto* p = effect.Get()) p->Play();
}

}  // namespace Game::Scripts

#pragma once
// A delivery vehicle on a fixed route: at its stop it takes a fixed number of pizzas from the
// counter one by one, pays for all of them at once and drives on; at the route's end it waits and
// starts again with a fresh order.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"

namespace Game::Scripts {

class CourierTask : public engine::MonoBehaviour {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::CourierInputStorage> courierInputStorage;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner> moneySpawner;
    engine::Ref<engine::Transform> moneyPoint;
    engine::Ref<engine::SplineFollower> splineController;
    int stopControlPoint = 1;  // the route's control point where the courier collects
    engine::Ref<engine::GameObject> customerRequest;
    engine::Ref<engine::TextMeshProUGUI> currentCapacityText;
    int totalMoney = 0;
    int minPizza = 1;
    float taskTimer = 30.0f;
    float defaultSpeed = 3.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void Start() override;
    void Update() override;
    void ControlPoint();
    void SplineEndReach();

    int currentWantedPizza() const { return _currentWantedPizza; }
    bool isCollecting() const { return _sendRequest; }

private:
    void SetVariables();
    void TryTake();
    void ContinueCourier();
    void ShowWanted();
    engine::Routine EnableSplineWithDelay();

    float _timer = 0.0f;
    int _currentWantedPizza = 0;
    bool _isStopped = false;
    bool _sendRequest = false;
};

}  // namespace Game::Scripts

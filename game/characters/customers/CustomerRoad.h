#pragma once
// One customer road: a spline path in the factory with its queue count, capacity, connected roads
// and counter. A spawner road creates customers at its start on a timer.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/Spline.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/customers/CreativeCustomerValues.h"

namespace Game::Scripts {

class RoadController;

class CustomerRoad : public engine::MonoBehaviour {
public:
    enum class RoadState { Full = 0, Idle = 1, Empty = 2 };

    bool isSpawner = false;
    bool haveFirstItem = false;
    bool spawnRandomly = false;
    float min = 1.0f;
    float max = 3.0f;
    bool autoConfigMaxCustomerCount = true;
    int maxCustomerCount = 0;
    float spawnTime = 1.5f;
    std::vector<engine::Ref<CustomerRoad>> connectedRoads;  // highest priority first
    int currentCustomerCount = 0;
    bool isBridge = false;
    bool isLastRoad = false;
    engine::Ref<engine::Spline> pathSpline;
    engine::Prefab roadControllerTemplate;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage>> inputStorages;  // pizza, drink
    engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner> moneySpawner;
    int roadId = 1;
    std::string creativeId;
    float maxFollowDistance = 1.22f;
    bool spawnDisabled = false;
    bool spawnFirstCustomerCloser = false;
    float firstCustomerPosition = 0.0f;
    int minPizza = 0;
    int maxPizza = 0;
    int minDrink = 0;
    int maxDrink = 0;
    bool useCreativeValues = false;
    bool customCollect = false;
    CreativeCustomerValues creativeValues;

    void Awake() override;
    void Start() override;

    // Computes, stores and returns the state.
    RoadState CurrentRoadState();
    RoadState storedState() const { return _currentRoadState; }
    void SetStoredState(RoadState state) { _currentRoadState = state; }
    void OnCreativeValueChanged(const CreativeCustomerSettings& data);
    // The capacity from the path length, in single precision; a spacing of 0 or less keeps it.
    static int CapacityFor(float length, float spacing, int designerValue);

private:
    engine::Routine StartSpawning();
    void LoadRanges();

    bool _isSpawnedOnce = false;
    RoadState _currentRoadState = RoadState::Empty;
};

}  // namespace Game::Scripts

/*
 * Sets up one road's order ranges and capacity, works out how full it is, and feeds it customers
 * if it is a spawner. Awake loads the ranges, Start finds the path, sizes the road and launches
 * the spawn loop, which asks CustomerManager for a customer after each wait. The manager changes
 * currentCustomerCount as customers join and leave, and CurrentRoadState derives the road's state
 * from that count.
 */
#include "game/characters/customers/CustomerRoad.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/RoadController.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void CustomerRoad::Awake() {
    LoadRanges();
    CurrentRoadState();
}

void CustomerRoad::LoadRanges() {
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    switch (roadId) {
        case 1:
            minPizza = configs.minPizzaFirst, maxPizza = configs.maxPizzaFirst;
            minDrink = configs.minDrinkFirst, maxDrink = configs.maxDrinkFirst;
            break;
        case 2:
            minPizza = configs.minPizzaSecond, maxPizza = configs.maxPizzaSecond;
            minDrink = configs.minDrinkSecond, maxDrink = configs.maxDrinkSecond;
            break;
        // Ids other than 1 and 2 share the third road's ranges.
        default:
            minPizza = configs.minPizzaThird, maxPizza = configs.maxPizzaThird;
            minDrink = configs.minDrinkThird, maxDrink = configs.maxDrinkThird;
            break;
    }
    // An order below one pizza would never complete: every customer asks for at least one.
    const int low = std::max(1, minPizza);
    // The maximum is raised to the corrected minimum, so the range is never inverted: 0..4 becomes
    // 1..4, and 5..3 becomes 5..5.
    const int high = std::max(low, maxPizza);
    if (low != minPizza || high != maxPizza) {
        engine::Log::Warning(engine::StrCat("CustomerRoad '", gameObject()->name(), "': pizza range ", minPizza, "..",
                                            maxPizza, " of road ", roadId, " taken as ", low, "..", high, "."));
        minPizza = low;
        maxPizza = high;
    }
}

int CustomerRoad::CapacityFor(float length, float spacing, int designerValue) {
    // Written as a negation so that a NaN spacing is refused too.
    if (!(spacing > 0.0f)) {
        engine::Log::Error(engine::StrCat("CustomerRoad: maxFollowDistance ", spacing,
                                          " cannot space customers; the designer's maxCustomerCount ", designerValue,
                                          " stays."));
        return designerValue;
    }
    const float quotient = length / spacing;
    // The extra one is the customer at distance 0. A path of 7 with spacing 2 gives 3.5, cut to 3,
    // plus 1: four customers, at 0, 2, 4 and 6.
    return static_cast<int>(quotient) + 1;
}

void CustomerRoad::Start() {
    pathSpline = gameObject()->GetComponent<engine::Spline>();
    if (autoConfigMaxCustomerCount && pathSpline.Get())
        maxCustomerCount = CapacityFor(pathSpline->length(), maxFollowDistance, maxCustomerCount);
    if (isSpawner) StartCoroutine(StartSpawning());
}

CustomerRoad::RoadState CustomerRoad::CurrentRoadState() {
    // Full is tested before Empty, so a road with capacity 0 counts as Full even with nobody on
    // it.
    if (isSpawner || !haveFirstItem) {
        if (currentCustomerCount >= maxCustomerCount)
            _currentRoadState = RoadState::Full;
        else if (currentCustomerCount <= 0)
            _currentRoadState = RoadState::Empty;
        else
            _currentRoadState = RoadState::Idle;
    } else {
        _currentRoadState = RoadState::Full;
    }
    return _currentRoadState;
}

engine::Routine CustomerRoad::StartSpawning() {
    while (true) {
        if (spawnRandomly) spawnTime = engine::Random::Range(min, max);
        co_await engine::WaitForSeconds(spawnTime);
        // Checked after the wait, so disabling or filling the road only skips rounds; the loop
        // goes on and resumes spawning by itself.
        if (spawnDisabled || CurrentRoadState() == RoadState::Full) continue;
        auto* manager = CustomerManager::Instance();
        RoadController* customer = manager ? manager->CreateCustomer(*this, roadControllerTemplate) : nullptr;
        if (customer && !_isSpawnedOnce && spawnFirstCustomerCloser) customer->SetSplinePosition(firstCustomerPosition);
        // Set after the first attempt, so firstCustomerPosition cannot apply to later arrivals.
        _isSpawnedOnce = true;
    }
}

void CustomerRoad::OnCreativeValueChanged(const CreativeCustomerSettings& data) {
    useCreativeValues = true;
    customCollect = data.customCollect;
    auto match = std::find_if(data.customerValues.begin(), data.customerValues.end(),
                              [this](const CreativeCustomerValues& entry) { return entry.id == creativeId; });
    // Without an entry for this creativeId the template and values stay as they were, though
    // customCollect has already been taken over.
    if (match == data.customerValues.end()) return;
    roadControllerTemplate = data.roadController;
    creativeValues = *match;
}

}  // namespace Game::Scripts

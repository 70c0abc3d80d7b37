#pragma once
// The factory's registry of customer roads with their queues, serving points and drink points, and
// the factory of road customers.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/splines/Spline.h"
#include "framework/core/events/Singleton.h"

namespace Game::Scripts {

class CustomerRoad;
class DrinkComplete;
class RoadController;

// A serving point: a control point of a road's path.
struct ControlPoint {
    engine::Ref<engine::Spline> spline;
    int index = 0;
};

class CustomerManager : public ZorvStudio::Singleton<CustomerManager> {
public:
    static constexpr std::string_view kObjectName = "CustomerManager";
    using Queue = std::vector<engine::Ref<RoadController>>;

    // Each road's queue, front first, in the order of the roads.
    std::vector<std::pair<engine::Ref<CustomerRoad>, Queue>> customersPerRoad;
    std::vector<engine::Ref<CustomerRoad>> customerRoads;
    std::vector<engine::Ref<CustomerRoad>> spawnerRoads;
    engine::Ref<engine::Transform> aiFolder;
    engine::Ref<engine::Transform> exitPoint;
    std::vector<ControlPoint> stoppingCPs;
    bool guaranteeDrink = false;
    int drinkRatio = 50;
    std::vector<engine::Prefab> halloweenModels;
    std::vector<engine::Ref<DrinkComplete>> customerDrinkPoints;
    engine::Event<> onCustomerGoingToDrink;
    // Customers who leave are kept, inactive, for the next arrival of their template instead of
    // destroyed and built anew; a kept one comes back as its prefab built it. Off: destroyed.
    bool reuseCustomers = false;

    void RegisterInstance() override;

    RoadController* CreateCustomer(CustomerRoad& road, const engine::Prefab& templ);
    // Takes a customer off the level `delay` seconds (scaled) from now: destroyed, or kept.
    void RemoveCustomer(RoadController& customer, float delay);
    // Kept customers waiting for their next trip.
    size_t keptCount() const { return _kept.size(); }
    void EnqueueCustomer(RoadController& controller, CustomerRoad& road);
    void DequeueCustomer(RoadController& controller, CustomerRoad& road);
    bool IsRoadFull(CustomerRoad& road);
    CustomerRoad* FindCustomerRoadWithSpline(const engine::Spline* spline) const;
    bool ControlCp(const engine::Spline* spline, int index) const;
    void EnableDrinkProduce(DrinkComplete& drinkPoint);
    // The next road for a customer at the end of `current`, or null (and the customer held).
    CustomerRoad* TryGetEmptySpline(CustomerRoad& current, RoadController& customer);
    // The road's queue; null for an unregistered road.
    Queue* QueueOf(const CustomerRoad& road);
    // The queue of the road FindCustomerRoadWithSpline gives for a live path, in one walk of the roads.
    Queue* QueueOnPath(const engine::Spline* spline);
    // Hands the first three spawner roads to the developer panel.
    void SetEditorRoads();

private:
    RoadController* TakeKept(const engine::Prefab& templ);
    engine::Routine KeepAfter(engine::Ref<RoadController> customer, float delay);

    std::vector<engine::Ref<RoadController>> _kept;  // oldest first
};

}  // namespace Game::Scripts

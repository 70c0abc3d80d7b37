// Road customers on the "straight road": spawner road A (a 12.2 long line, a serving point at 6,
// a counter with pizza and drink storages and a money pile) leading to last road B.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/customers/CourierTask.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/customers/RoadController.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/characters/CharacterTestSupport.h"
#include "tests/game/characters/CustomerTestSupport.h"

namespace character_testing {
namespace {

using engine::Vector3;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;

// The drink building's producer: one pooled drink of value 4 at its spawn point per ask.
class FakeDrinkProducer : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IProducer {
public:
    // Borrowed pointers that MakeDrinkYard fills in before any customer can ask for a drink;
    // SpawnResource dereferences both without a check, so a producer must not be asked before
    // that.
    ZorvStudio::ZObjectPool* pool = nullptr;
    engine::Prefab* prefab = nullptr;
    // Rises with each drink handed out, so a test can tell the frame in which a walker reaches the
    // drink point by watching for the value to leave 0.
    int made = 0;
    void GenerateResource(float, int) override {}
    ResourceItem* SpawnResource() override {
        ++made;
        auto* go = pool->CreateObject(*prefab, transform()->position(), engine::Quaternion::identity);
        return go->GetComponent<ResourceItem>();
    }
};

// The constructor sets up money, layers and pool, MakeStraightRoad builds the counter, roads and
// manager, and MakeDrinkYard adds the walking floor. Tests then change fields, stock the counter,
// and advance time with Step, where 50 frames make one second. Customers come from the spawner's
// timer or, with spawnDisabled set, from direct CreateCustomer calls.
class CustomerRoadTest : public CharacterTest {
protected:
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> drink = MakeCurrency("drink");
    // The maker lambdas capture this and read fixture members when a copy is built, not when the
    // prefab is declared. The value 3 is a default; FillCounter writes its own value over it.
    engine::Prefab pizzaPrefab{"Pizza", [this](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Pizza", parent);
                                   auto* item = go->AddComponent<ResourceItem>();
                                   item->currency = pizza;
                                   item->value = 3;
                                   return go;
                               }};
    engine::Prefab drinkPrefab{"Drink", [this](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Drink", parent);
                                   auto* item = go->AddComponent<ResourceItem>();
                                   item->currency = drink;
                                   item->value = 4;
                                   return go;
                               }};
    ProbedPile roadPile{"Road"};
    ProbedPile drinkPiles{"DrinkPoint"};
    ProbedPile* pile = &roadPile;
    ProbedPile* drinkPile = &drinkPiles;
    ProbedPile courierPile{"Courier"};
    MultiplierHub* hub = nullptr;
    ZorvStudio::ZObjectPool* pool = nullptr;
    engine::MonoBehaviour* starter = fakes->AddComponent<engine::MonoBehaviour>();
    CustomerManager* manager = nullptr;
    CustomerRoad* roadA = nullptr;
    CustomerRoad* roadB = nullptr;
    InputStorage* pizzas = nullptr;
    InputStorage* drinks = nullptr;
    // Read while customerPrefab builds a copy, so a test that mixes persons and cars sets it just
    // before each CreateCustomer call. Changing it later does not affect customers already built.
    Stack::CustomerType kind = Stack::CustomerType::Person;
    bool everyThirdACar = false;  // the template makes person, person, car, ...
    int templateUses = 0;
    // Builds a customer with its follower, stacker and controller already wired to one another. A
    // car gets no agent and no animator, so code that handles both kinds must not expect those
    // links on a car.
    engine::Prefab customerPrefab{"Customer", [this](engine::Transform* parent) {
                                      auto* go = engine::GameObject::Create("Customer", parent);
                                      // The counter runs on with each copy: uses 0 and 1 are
                                      // persons, use 2 is a car, use 3 a person again. Thirty
                                      // copies therefore give exactly 10 cars, at uses 2, 5 and so
                                      // on up to 29.
                                      if (everyThirdACar)
                                          kind = templateUses++ % 3 == 2 ? Stack::CustomerType::Car
                                                                         : Stack::CustomerType::Person;
                                      auto* follower = go->AddComponent<engine::SplineFollower>();
                                      auto* stacker = go->AddComponent<CustomerStacker>();
                                      auto* controller = go->AddComponent<RoadController>();
                                      stacker->customerType = kind;
                                      stacker->roadController = controller;
                                      stacker->slot = engine::GameObject::Create("Slot", go->transform())->transform();
                                      controller->splineController = follower;
                                      controller->customerStacker = stacker;
                                      controller->speed = 2.0f;
                                      // Attached once per built copy. A customer that is reused
                                      // keeps this handler, so attaching again for a second trip
                                      // would raise the count of 1 that PlayTwoTrips checks.
                                      controller->onPointReached.Attach(stacker, &CustomerStacker::OnPointReached);
                                      if (kind == Stack::CustomerType::Person) {
                                          auto* agent = go->AddComponent<engine::NavMeshAgent>();
                                          agent->SetSpeed(3.0f);
                                          // A person starts out carried by the spline follower, so
                                          // its agent stays off while it is on the road; the agent
                                          // has a use only once the person walks off across the
                                          // floor.
                                          agent->SetEnabled(false);
                                          stacker->agent = agent;
                                          auto* look = go->AddComponent<CustomerAnimator>();
                                          look->animator = go->AddComponent<engine::Animator>();
                                          stacker->customerAnimator = look;
                                      }
                                      return go;
                                  }};

    CustomerRoadTest() {
        MakeGameManager();
        hub = engine::GameObject::Create("Hub")->AddComponent<MultiplierHub>();
        MakeLayersAndLevel(hub);
        auto* wallet = MakeWallet();
        wallet->idleReferences->drinkCurrency = drink;
        engine::GameObject* poolObject = engine::GameObject::Create("ZObjectPool");
        // The pool starts with a count of 0 for each prefab, so a later freeCount is the number of
        // objects made during the test and handed back, such as 2 after an order of two pizzas.
        pool = poolObject->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{
            {pizzaPrefab, 0}, {drinkPrefab, 0}, {roadPile.note, 0}, {drinkPiles.note, 0}, {courierPile.note, 0}});
    }

    CustomerRoad* MakeRoad(const std::string& name, Vector3 from, Vector3 to) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The object stays inactive until its spline has both ends and the road component is
        // there, so the road wakes with a complete path. Flags such as isBridge and the links are
        // set by the caller afterwards, before the first Step.
        go->SetActive(false);
        auto* spline = go->AddComponent<engine::Spline>();
        spline->SetType(engine::SplineType::Linear);
        spline->SetPoints({from, to});
        auto* road = go->AddComponent<CustomerRoad>();
        go->SetActive(true);
        return road;
    }

    // Road A with a serving point at 6 (its middle control point), then last road B; with a bridge,
    // A leads onto bridge R, which leads onto last road B.
    CustomerRoad* bridge = nullptr;
    // Both the road object and the manager object stay inactive while their fields are filled, and
    // are switched on at the end, road first. Activating the manager earlier would wake it without
    // its roads, stopping point or exit.
    void MakeStraightRoad(bool spawner = true, bool withBridge = false) {
        engine::GameObject* go = engine::GameObject::Create("A");
        go->SetActive(false);
        auto* spline = go->AddComponent<engine::Spline>();
        spline->SetType(engine::SplineType::Linear);
        // Three control points give two stretches, 6 and 6.2 long. At speed 2 a customer needs 3 s
        // to reach the middle point and another 3.1 s from there to the end, which the frame
        // counts in the tests are built on.
        spline->SetPoints({{0, 0, 0}, {6, 0, 0}, {12.2f, 0, 0}});
        roadA = go->AddComponent<CustomerRoad>();
        roadA->isSpawner = spawner;
        roadA->spawnTime = 1.0f;
        roadA->roadControllerTemplate = customerPrefab;
        pizzas = engine::GameObject::Create("Pizzas")->AddComponent<InputStorage>();
        pizzas->currency = pizza;
        pizzas->capacity = 20;
        pizzas->slots.push_back(engine::GameObject::Create("PizzaSlot")->transform());
        // This storage gets no currency and no slots. The drinks that customers carry in these
        // tests come from FakeDrinkProducer instead.
        drinks = engine::GameObject::Create("Drinks")->AddComponent<InputStorage>();
        roadPile.Make("Pile");
        roadA->inputStorages = {pizzas, drinks};
        roadA->moneySpawner = roadPile.pile;
        engine::GameObject* m = engine::GameObject::Create("CustomerManager");
        m->SetActive(false);
        manager = m->AddComponent<CustomerManager>();
        if (withBridge) {
            // The bridge starts exactly where A ends and runs 4 units in z, and B starts where the
            // bridge ends. B is 10 long in both layouts, so its driving time is the same with or
            // without the bridge.
            bridge = MakeRoad("R", {12.2f, 0, 0}, {12.2f, 0, 4});
            bridge->isBridge = true;
            roadB = MakeRoad("B", {12.2f, 0, 4}, {12.2f, 0, 14});
            bridge->connectedRoads = {roadB};
            roadA->connectedRoads = {bridge};
            manager->customerRoads = {roadA, bridge, roadB};
        } else {
            roadB = MakeRoad("B", {12.2f, 0, 0}, {12.2f, 0, 10});
            roadA->connectedRoads = {roadB};
            manager->customerRoads = {roadA, roadB};
        }
        roadB->isLastRoad = true;
        // Index 1 counts from zero, so it names the control point at 6, not the start of the road.
        // Adding a point before it in the spline would move the stop unless this index moves too.
        manager->stoppingCPs = {{spline, 1}};
        manager->exitPoint = engine::GameObject::Create("Exit")->transform();
        go->SetActive(true);
        m->SetActive(true);
    }

    // Takes pizzas from the pool and starts one AddItem coroutine for each, with a time of 0. The
    // value is written on each item because a pizza that comes back from the pool may carry the
    // value of an earlier use.
    void FillCounter(int count, int value = 3) {
        for (int i = 0; i < count; ++i) {
            auto* item = pool->CreateObject(pizzaPrefab)->GetComponent<ResourceItem>();
            item->value = value;
            starter->StartCoroutine(pizzas->AddItem(item, 0.0f));
        }
    }

    // "drink yard": a 20 x 20 floor, a drink point at (5, 0, 5), the exit at (15, 0, 0).
    FakeDrinkProducer* producer = nullptr;
    // Call this after MakeStraightRoad, since it moves the exit point that belongs to the manager
    // made there. Without it there is no drink point, and persons go from the counter straight to
    // the exit.
    void MakeDrinkYard() {
        // The box is centred at (10, -0.1, 5) with a height of 0.2, so its top lies at y = 0. It
        // covers x from 0 to 20 and z from -5 to 15, which takes in the serving point, the drink
        // point and the exit.
        engine::NavMesh::Build({engine::NavMeshBuildSource::Box({10, -0.1f, 5}, {20, 0.2f, 20})});
        engine::GameObject* go = engine::GameObject::Create("DrinkPoint");
        go->transform()->SetPosition({5, 0, 5});
        auto* point = go->AddComponent<DrinkComplete>();
        producer = go->AddComponent<FakeDrinkProducer>();
        producer->pool = pool;
        producer->prefab = &drinkPrefab;
        drinkPiles.Make("DrinkPile");
        point->producer = producer;
        point->moneySpawner = drinkPiles.pile;
        point->customerPoint = go->transform();
        // Called by hand once the producer, the money pile and the customer point are in place, so
        // the drink point is unlocked with its links complete.
        point->OnPersistUnlocked();
        manager->exitPoint->SetPosition({15, 0, 0});
    }

    // Two trips of one kind of customer with reuse on: the second arrival is the first customer
    // again, and it starts, buys, pays and leaves as a new one would, with nothing of its first trip.
    void PlayTwoTrips(Stack::CustomerType type) {
        manager->reuseCustomers = true;
        roadA->spawnDisabled = true;
        // Equal bounds take the chance out of the order. Each trip then has two pizzas worth 3
        // and, for a person, two drinks worth 4, which gives the 6 and 8 expected below and a
        // capacity of 2 + 2 = 4.
        roadA->minPizza = roadA->maxPizza = 2;
        kind = type;
        const bool person = type == Stack::CustomerType::Person;
        int toDrink = 0;
        manager->onCustomerGoingToDrink.Attach([&] { ++toDrink; });
        // A Ref is used rather than a plain pointer because it reads as null once the customer has
        // left. The plain rc stays usable after that, as a kept customer is switched off rather
        // than destroyed.
        engine::Ref<RoadController> first;
        for (int trip = 0; trip < 2; ++trip) {
            SCOPED_TRACE(trip);
            FillCounter(2);
            // The piles keep adding up over both trips, so each trip is judged by the difference
            // from these starting totals.
            const int paid = roadPile.total();
            const int paidDrinks = drinkPiles.total();
            Step();
            RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
            ASSERT_TRUE(rc);
            if (trip == 0) first = rc;
            // On the second trip this also shows that the Ref from the first trip, which read null
            // while the customer was kept, points at the same controller again once it is handed
            // out.
            ASSERT_EQ(rc, first.Get());
            EXPECT_EQ(manager->keptCount(), 0u);
            CustomerStacker* stacker = rc->customerStacker.Get();
            engine::SplineFollower* follower = rc->splineController.Get();
            EXPECT_TRUE(rc->isActiveAndEnabled() && follower->isActiveAndEnabled());
            EXPECT_FALSE(rc->isPaused);
            EXPECT_EQ(rc->roadControllerInFront.Get(), nullptr);
            EXPECT_NEAR(follower->distance(), 0.0f, 1e-4f);
            EXPECT_EQ(stacker->roadState, FactoryCustomerRoadState::Pizza);
            EXPECT_TRUE(stacker->resourceItems.empty());
            EXPECT_EQ(stacker->currentAmount(), 0);
            EXPECT_EQ(stacker->capacity(), 4);
            EXPECT_FLOAT_EQ(stacker->currentOffset(), 0.0f);
            if (person) {
                EXPECT_FALSE(stacker->agent->enabled());
            }
            // One handler each, as made: none of the first trip's is left or doubled.
            EXPECT_EQ(rc->onPointReached.handlerCount(), 1u);
            EXPECT_EQ(follower->onControlPointPassed.handlerCount(), 1u);
            EXPECT_EQ(follower->onEndReached.handlerCount(), 1u);
            size_t most = 0;
            // A trip ends when the manager holds a kept customer again; 3000 frames give it at
            // most 60 s. The largest number of items seen is recorded on the way because the stack
            // may already be empty when the loop ends.
            for (int i = 0; i < 3000 && manager->keptCount() == 0; ++i) {
                Step();
                most = std::max(most, stacker->resourceItems.size());
            }
            ASSERT_EQ(manager->keptCount(), 1u);
            EXPECT_FALSE(first.Get());  // gone to whoever watched it leave, as a destroyed one is
            EXPECT_FALSE(rc->gameObject()->activeSelf());
            EXPECT_EQ(most, person ? 4u : 2u);  // its own pizzas (and drinks), no more
            EXPECT_EQ(roadPile.total() - paid, 6);
            EXPECT_EQ(drinkPiles.total() - paidDrinks, person ? 8 : 0);
            EXPECT_EQ(toDrink, person ? trip + 1 : 0);
            Step();
            // The count stays 2 after the second trip as well, since the second pair of pizzas is
            // drawn from the first pair's place in the pool. A count of 4 would mean that new ones
            // had been built.
            EXPECT_EQ(pool->freeCount(pizzaPrefab), 2);  // its pizzas went back to the pool
        }
        EXPECT_EQ(Customers().size(), 1u);  // built once
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    }

    // Passing true includes inactive objects, so a customer that is kept for reuse is still
    // counted here. The manager's queues, by contrast, hold just those on a road.
    std::vector<RoadController*> Customers() {
        std::vector<RoadController*> out;
        for (auto* c : engine::FindObjectsOfType<RoadController>(true)) out.push_back(c);
        return out;
    }
};

TEST(CustomerRoadCapacity, LengthOverSpacingInSinglePrecision) {
    engine::testing::TempFolder folder;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    engine::LogCapture log;
    struct Case {
        float length, spacing;
        int designer, expected;
    };
    // The capacity is the number of whole spacings plus one for the customer at the start: 10.0 /
    // 2.5 = 4 gives 5. For 12.2 / 1.22 the single precision quotient must reach 10 to give 11; a
    // result just under it would cut down to 10. A spacing of zero or less returns the designer's
    // number.
    for (const Case& c :
         {Case{12.2f, 1.22f, 3, 11}, Case{10.0f, 2.5f, 3, 5}, Case{12.2f, 0.0f, 7, 7}, Case{12.2f, -1.0f, 4, 4}})
        EXPECT_EQ(CustomerRoad::CapacityFor(c.length, c.spacing, c.designer), c.expected)
            << c.length << "/" << c.spacing;
    // One message for the zero spacing and one for the negative one; the two valid cases must stay
    // silent.
    EXPECT_EQ(log.Count("cannot space customers"), 2);
}

TEST_F(CustomerRoadTest, CapacityFromThePathUnlessTheDesignerKeepsIt) {
    MakeStraightRoad(false);
    CustomerRoad* kept = MakeRoad("Kept", {0, 0, 0}, {12.2f, 0, 0});
    // Set before the first Step. This road has the same length as road A, so the one difference
    // between the 11 and the 4 checked below is this flag.
    kept->autoConfigMaxCustomerCount = false;
    kept->maxCustomerCount = 4;
    Step();
    EXPECT_FLOAT_EQ(roadA->pathSpline->length(), 12.2f);
    EXPECT_EQ(roadA->maxCustomerCount, 11);
    EXPECT_EQ(kept->maxCustomerCount, 4);
}

TEST_F(CustomerRoadTest, RoadStatesAndTheChoiceOfTheNextRoad) {
    MakeStraightRoad(false);
    auto mk = [&](const std::string& n, int count, int cap) {
        CustomerRoad* r = MakeRoad(n, {0, 0, 0}, {1, 0, 0});
        // With automatic capacity off, the numbers given here stand as written. The test runs no
        // frames of its own, so it compares the choice rules alone, without customers moving or
        // spawning.
        r->autoConfigMaxCustomerCount = false;
        r->maxCustomerCount = cap;
        r->currentCustomerCount = count;
        return r;
    };
    RoadController* who = engine::GameObject::Create("Who")->AddComponent<RoadController>();
    // A non-spawner with a first item never takes anybody.
    CustomerRoad* first = mk("First", 0, 5);
    first->haveFirstItem = true;
    EXPECT_EQ(first->CurrentRoadState(), CustomerRoad::RoadState::Full);
    first->isSpawner = true;
    EXPECT_EQ(first->CurrentRoadState(), CustomerRoad::RoadState::Empty);

    CustomerRoad* current = mk("Current", 1, 5);
    CustomerRoad* full = mk("Full", 3, 3);
    CustomerRoad* busy = mk("Busy", 2, 5);
    CustomerRoad* empty = mk("Empty", 0, 5);
    CustomerRoad* off = mk("Off", 0, 5);
    off->gameObject()->SetActive(false);
    // List order wins over emptiness; a full road is skipped and stored Full; an inactive one skipped.
    current->connectedRoads = {full, off, busy, empty};
    // Busy holds 2 of 5 and Empty 0 of 5, yet Busy wins because it comes earlier in the list. The
    // full road listed first is passed over without ending the search.
    EXPECT_EQ(manager->TryGetEmptySpline(*current, *who), busy);
    EXPECT_EQ(full->storedState(), CustomerRoad::RoadState::Full);
    EXPECT_FALSE(who->isPaused);

    // A bridge with 2 aboard takes the customer only when a road after it has room for all.
    CustomerRoad* bridge = mk("Bridge", 2, 5);
    bridge->isBridge = true;
    CustomerRoad* after = mk("After", 3, 6);
    bridge->connectedRoads = {after};
    current->connectedRoads = {bridge};
    // The sum counts those on the bridge, the newcomer and those already beyond it: 2 + 1 + 3 = 6,
    // which just fits the capacity of 6. With the capacity lowered to 5 the same customer is
    // refused.
    EXPECT_EQ(manager->TryGetEmptySpline(*current, *who), bridge);
    after->maxCustomerCount = 5;
    EXPECT_EQ(manager->TryGetEmptySpline(*current, *who), nullptr);
    // A failed search does more than return null: it pauses the customer that asked, whereas the
    // successful searches above left it running.
    EXPECT_TRUE(who->isPaused);
}

TEST_F(CustomerRoadTest, APersonTakesItsPizzasPaysEachAndLeavesForTheExit) {
    MakeStraightRoad();
    roadA->minPizza = roadA->maxPizza = 2;
    // The multiplier applies to each pizza as it is paid: 3 x 2 = 6 notes per launch, so two
    // pizzas leave 12 note objects on the pile.
    hub->multiplier = 2.0f;
    FillCounter(2);
    int toDrink = 0;
    Step();
    manager->onCustomerGoingToDrink.Attach([&] { ++toDrink; });
    Step(50);  // the first customer is made after 1 s
    auto customers = Customers();
    ASSERT_EQ(customers.size(), 1u);
    CustomerStacker* stacker = customers[0]->customerStacker.Get();
    EXPECT_EQ(stacker->capacity(), 4);
    // Five seconds cover the 3 s drive to the serving point and both takes. The spawner goes on
    // meanwhile, so later checks look at the first customer and not at the total number.
    Step(250);
    ASSERT_EQ(pile->launches().size(), 2u);
    EXPECT_EQ(pile->launches()[0].notes, 6);
    EXPECT_EQ(pile->launches()[1].notes, 6);
    // The two takes are spaced by a delay of at least 0.32 s. There is no upper bound here because
    // the second take waits for a frame to come round after the delay.
    EXPECT_GE(pile->launches()[1].time - pile->launches()[0].time, 0.32f - 1e-4f);
    EXPECT_EQ(roadPile.pile->createdObjectsTransforms.size(), 12u);
    // No drink point: it walks straight out, off the road's queue.
    EXPECT_EQ(stacker->roadState, FactoryCustomerRoadState::Exit);
    EXPECT_EQ(toDrink, 0);
    EXPECT_FALSE(customers[0]->enabled());
    // The person that left is still alive and walking, but no longer stands in the queue, so the
    // queue is one shorter than the list of customers.
    EXPECT_EQ(manager->QueueOf(*roadA)->size(), Customers().size() - 1);
    EXPECT_EQ(stacker->resourceItems.size(), 2u);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CustomerRoadTest, APersonFetchesAndPaysTwoDrinksThenWalksOut) {
    MakeStraightRoad();
    MakeDrinkYard();
    roadA->minPizza = roadA->maxPizza = 2;
    roadA->spawnDisabled = true;
    FillCounter(2);
    int toDrink = 0;
    manager->onCustomerGoingToDrink.Attach([&] { ++toDrink; });
    Step();
    RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
    // Held as a Ref because the test later waits for the customer to be destroyed; a plain pointer
    // would then dangle.
    engine::Ref<CustomerStacker> stacker = rc->customerStacker.Get();
    Step(250);  // 3 s to the serving point, two takes
    EXPECT_EQ(toDrink, 1);
    EXPECT_EQ(pile->total(), 6);
    ASSERT_EQ(stacker->roadState, FactoryCustomerRoadState::Drink);
    // On the way its "Velocity" is its speed over the agent's configured one (as the agent left the
    // frame before: the agent moves after Update).
    engine::Animator* look = stacker->customerAnimator->animator.Get();
    float fastest = 0.0f;
    // The agent's speed is read before Step and compared with the animator's value after it, to
    // match the one-frame lag. The frame in which the first drink is made is left out, as the walk
    // ends there and the two need no longer agree.
    for (int i = 0; i < 1000 && producer->made == 0; ++i) {
        const float speed = stacker->agent->velocity().magnitude() / stacker->agent->speed();
        Step();
        fastest = std::max(fastest, look->GetFloat("Velocity"));
        if (producer->made == 0) {
            ASSERT_NEAR(look->GetFloat("Velocity"), speed, 1e-4f) << i;
        }
    }
    // Shows that the walker really got up to nearly full speed; otherwise the comparison in the
    // loop could pass with both sides at zero throughout.
    EXPECT_GT(fastest, 0.9f);
    EXPECT_LE(fastest, 1.0f + 1e-3f);
    EXPECT_LT(engine::Vector3::Distance(stacker->transform()->position(), {5, 0, 5}), 0.5f);
    Step(30);
    ASSERT_EQ(drinkPile->launches().size(), 2u);
    // The two drinks come 0.05 s apart, and as payments fall on frame boundaries the gap may be
    // off by up to one frame.
    EXPECT_NEAR(drinkPile->launches()[1].time - drinkPile->launches()[0].time, 0.05f, kFixed + 1e-4f);
    EXPECT_EQ(drinkPile->total(), 8);
    EXPECT_EQ(stacker->roadState, FactoryCustomerRoadState::Exit);
    // Pizzas rise by half their height; the first drink sits 0.2 higher once.
    std::vector<float> heights;
    for (auto& item : stacker->resourceItems) heights.push_back(item->transform()->localPosition().y);
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_NEAR(heights[0], 0.0f, 1e-4f);
    EXPECT_NEAR(heights[1], 0.15f, 1e-4f);
    EXPECT_NEAR(heights[2], 0.5f, 1e-4f);
    EXPECT_NEAR(heights[3], 0.65f, 1e-4f);
    for (int i = 0; i < 1000 && stacker.Get(); ++i) Step();
    EXPECT_FALSE(stacker.Get());
    EXPECT_EQ(pool->freeCount(pizzaPrefab), 2);
    EXPECT_EQ(pool->freeCount(drinkPrefab), 2);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CustomerRoadTest, AWalkerWhoseAgentHasNoSpeedShowsNoVelocity) {
    MakeStraightRoad();
    MakeDrinkYard();
    roadA->minPizza = roadA->maxPizza = 1;
    roadA->spawnDisabled = true;
    FillCounter(1);
    Step();
    RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
    engine::Ref<CustomerStacker> stacker = rc->customerStacker.Get();
    // Waits for the state to change instead of counting frames, so the check does not depend on
    // how long serving takes; the limit of 500 frames is 10 s.
    for (int i = 0; i < 500 && stacker->roadState == FactoryCustomerRoadState::Pizza; ++i) Step();
    ASSERT_EQ(stacker->roadState, FactoryCustomerRoadState::Drink);
    engine::Animator* look = stacker->customerAnimator->animator.Get();
    Step(10);
    EXPECT_GT(look->GetFloat("Velocity"), 0.0f);
    // Zero would make the ratio of speed to configured speed divide by zero, and a negative value
    // would turn its sign. Both must give exactly 0 on the animator and log no error.
    for (float configured : {0.0f, -2.0f}) {
        stacker->agent->SetSpeed(configured);
        Step(2);
        EXPECT_EQ(look->GetFloat("Velocity"), 0.0f) << configured;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    }
}

TEST_F(CustomerRoadTest, WithDisableOffsetPizzasShareOneHeightAndDrinksSitAbove) {
    MakeStraightRoad();
    MakeDrinkYard();
    roadA->minPizza = roadA->maxPizza = 2;
    roadA->spawnDisabled = true;
    FillCounter(2);
    Step();
    RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
    engine::Ref<CustomerStacker> stacker = rc->customerStacker.Get();
    // Set right after creation, well before the first pizza is taken 3 s later, so the whole stack
    // is built under this setting.
    stacker->disableOffset = true;
    for (int i = 0; i < 2000 && stacker.Get() && stacker->roadState != FactoryCustomerRoadState::Exit; ++i) Step();
    // Gives the last drink 0.6 s to settle in the stack. The exit is about 11 units from the drink
    // point, so at speed 3 the person is still walking and its items can be read.
    Step(30);
    ASSERT_EQ(stacker->resourceItems.size(), 4u);
    const float expected[] = {0.0f, 0.0f, 0.2f, 0.2f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(stacker->resourceItems[i]->transform()->localPosition().y, expected[i], 1e-4f) << i;
}

TEST_F(CustomerRoadTest, OrdersAreDrawnFromTheRoadsRangeAndAlwaysTwoDrinks) {
    MakeStraightRoad();
    roadA->spawnDisabled = true;
    Step();
    // A fixed seed makes the draws repeat from run to run. Sixty draws over four values make it
    // very unlikely that one is missed, so the set checked below can demand all four, including
    // the upper bound 7.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        roadA->minPizza = 4, roadA->maxPizza = 7;
        // Each customer is destroyed at once instead of leaving by the road, so the count is reset
        // here and the queue cleared below by hand. Otherwise stale entries would pile up over the
        // 60 rounds.
        roadA->currentCustomerCount = 0;
        RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
        CustomerStacker* s = rc->customerStacker.Get();
        seen.insert(s->resVars[0].currentCapacity);
        EXPECT_EQ(s->resVars[1].currentCapacity, 2);
        EXPECT_EQ(s->capacity(), s->resVars[0].currentCapacity + 2);
        engine::Object::DestroyImmediate(rc->gameObject());
        manager->QueueOf(*roadA)->clear();
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
    roadA->minPizza = roadA->maxPizza = 3;
    EXPECT_EQ(manager->CreateCustomer(*roadA, customerPrefab)->customerStacker->resVars[0].currentCapacity, 3);
}

TEST_F(CustomerRoadTest, ACarDrivesOnWithItsPizzasAndLeavesAtTheLastRoad) {
    kind = Stack::CustomerType::Car;
    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    // Kept inactive until the audio source and the clip list are assigned, so the sound manager
    // wakes with both in place.
    soundObject->SetActive(false);
    auto* sound = soundObject->AddComponent<Managers::SoundManager>();
    auto* effects = soundObject->AddComponent<engine::AudioSource>();
    sound->audioSource = effects;
    sound->sounds = {{"carComplete", engine::AudioClip::Create("carComplete", 1.0f)}};
    soundObject->SetActive(true);
    Managers::PersistManager::Instance()->SetSoundsEnabled(true);
    MakeStraightRoad();
    roadA->minPizza = roadA->maxPizza = 1;
    FillCounter(1);
    // The spawner makes its first customer after 1 s, and 55 frames are 1.1 s, so exactly one car
    // exists when spawning is switched off.
    Step(55);
    roadA->spawnDisabled = true;
    Step(1000);  // 20 s: served, then 6.2 + 10 units at speed 2
    EXPECT_EQ(pile->total(), 3);
    // One play for the whole drive: the sound must not repeat at the last road or with later
    // frames.
    ASSERT_EQ(effects->recentPlays().size(), 1u);
    EXPECT_EQ(effects->recentPlays()[0].clip, "carComplete");
    EXPECT_FLOAT_EQ(effects->volume(), 0.6f);
    EXPECT_EQ(manager->QueueOf(*roadA)->size(), 0u);
    EXPECT_EQ(manager->QueueOf(*roadB)->size(), 0u);
    EXPECT_EQ(pool->freeCount(pizzaPrefab), 1);  // its pizza went back to the pool
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CustomerRoadTest, CustomersQueueBehindTheServedOneAtTheirSpacing) {
    MakeStraightRoad();
    roadA->minPizza = roadA->maxPizza = 1;
    // Spawning once per second gives customers at about 1, 2, 3 s and so on. The first stands at
    // the serving point from the fourth second, and the others close up behind it.
    Step(300);  // 6 s with an empty counter: five customers queue behind the serving point
    auto& queue = *manager->QueueOf(*roadA);
    ASSERT_GE(queue.size(), 5u);
    EXPECT_NEAR(queue[0]->splineController->distance(), 6.0f, 1e-3f);
    for (size_t i = 1; i < 5; ++i) {
        const float gap = queue[i - 1]->splineController->distance() - queue[i]->splineController->distance();
        // At speed 2 a customer covers 0.04 in one frame, which is 2.0 x kFixed. Movement stops on
        // a frame boundary, so the spacing may miss 1.22 by that much either way.
        EXPECT_GE(gap, 1.22f - 2.0f * kFixed) << i;
        EXPECT_LE(gap, 1.22f + 2.0f * kFixed) << i;
    }
    // The front one served and gone, the next moves up to the serving point.
    engine::Ref<RoadController> second = queue[1].Get();
    FillCounter(1);
    Step(200);
    ASSERT_TRUE(second.Get());
    EXPECT_NEAR(second->splineController->distance(), 6.0f, 1e-3f);
    EXPECT_TRUE(second->isPaused);
}

TEST_F(CustomerRoadTest, TheSpawnerStopsAtCapacityAndResumesWhenOneLeaves) {
    MakeStraightRoad();
    roadA->minPizza = roadA->maxPizza = 1;
    roadA->spawnTime = 0.5f;
    Step(1500);  // 30 s with an empty counter: the road fills up and waits
    // Live objects and the road's own counter are checked separately, since a counter that drifted
    // from the real customers would stop the spawner too early or too late.
    EXPECT_EQ(static_cast<int>(Customers().size()), roadA->maxCustomerCount);
    EXPECT_EQ(roadA->currentCustomerCount, roadA->maxCustomerCount);
    // Serving the front frees one place; the next tick spawns again.
    FillCounter(1);
    Step(100);
    EXPECT_EQ(roadA->currentCustomerCount, roadA->maxCustomerCount);
    EXPECT_EQ(pile->total(), 3);
}

}  // namespace
}  // namespace character_testing

namespace character_testing {
namespace {

// Remembers the roads from the latest call, so an empty list means that SetRoads was not reached.
class FakeRoadsPanel : public engine::Behaviour, public IRoadsPanel {
public:
    std::vector<CustomerRoad*> roads;
    void SetRoads(CustomerRoad* a, CustomerRoad* b, CustomerRoad* c) override { roads = {a, b, c}; }
};

TEST_F(CustomerRoadTest, TheDeveloperPanelGetsTheFirstThreeSpawnerRoads) {
    MakeStraightRoad(false);
    auto* panel = fakes->AddComponent<FakeRoadsPanel>();
    CharacterSeams::Current()->SetRoadsPanel(panel);
    CustomerRoad* c = MakeRoad("C", {0, 0, 0}, {1, 0, 0});
    manager->spawnerRoads = {roadA, roadB};
    // With two roads the call logs a message and leaves the panel untouched, rather than passing
    // on a partial set. The list decides which roads are passed on, in its order; here the
    // isSpawner flag is off.
    manager->SetEditorRoads();
    EXPECT_TRUE(panel->roads.empty());
    EXPECT_EQ(log.Count("the developer panel needs three"), 1);
    manager->spawnerRoads = {roadA, roadB, c};
    manager->SetEditorRoads();
    EXPECT_EQ(panel->roads, (std::vector<CustomerRoad*>{roadA, roadB, c}));
}

TEST_F(CustomerRoadTest, PromotionalValuesSwapTheTemplateOnlyForAMatchingRoad) {
    MakeStraightRoad(false);
    roadA->creativeId = "left";
    CreativeCustomerSettings settings;
    settings.customCollect = true;
    settings.roadController = pizzaPrefab;
    // Each entry is an id, a move speed and a follow distance. Road A matches the second entry, so
    // position in the list does not matter, and its customers get speed 4 and distance 3.
    settings.customerValues = {{"right", 1.0f, 2.0f}, {"left", 4.0f, 3.0f}};
    roadB->OnCreativeValueChanged(settings);
    // Road B has no matching id: the general flags are still taken over, but its template stays
    // unnamed.
    EXPECT_TRUE(roadB->useCreativeValues);
    EXPECT_TRUE(roadB->customCollect);
    EXPECT_EQ(roadB->roadControllerTemplate.name(), "");
    roadA->OnCreativeValueChanged(settings);
    EXPECT_EQ(roadA->roadControllerTemplate.name(), "Pizza");
    EXPECT_FLOAT_EQ(roadA->creativeValues.moveSpeed, 4.0f);
    // A promotional customer takes its speed and spacing and draws no order.
    roadA->roadControllerTemplate = customerPrefab;
    Step();
    RoadController* rc = manager->CreateCustomer(*roadA, customerPrefab);
    EXPECT_FLOAT_EQ(rc->speed, 4.0f);
    EXPECT_FLOAT_EQ(rc->maxFollowDistance, 3.0f);
    // No order was drawn, so neither pizzas nor the usual two drinks count towards the capacity.
    EXPECT_EQ(rc->customerStacker->capacity(), 0);
}

TEST_F(CustomerRoadTest, SpawnTimingPausesAndAFirstCustomerCloser) {
    MakeStraightRoad();
    roadA->spawnFirstCustomerCloser = true;
    roadA->firstCustomerPosition = 3.0f;
    roadA->spawnDisabled = true;
    Step(150);
    EXPECT_TRUE(Customers().empty());
    roadA->spawnDisabled = false;
    Step(50);
    auto& queue = *manager->QueueOf(*roadA);
    ASSERT_EQ(queue.size(), 1u);
    // The first customer starts at 3 instead of 0 and may already have moved on within its first
    // frames, so only a lower bound holds.
    EXPECT_GE(queue[0]->splineController->distance(), 3.0f);
    Step(50);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_LE(queue[1]->splineController->distance(), 2.0f + 1e-3f);  // started at 0, at most 1 s ago
    // Random waits: each a fresh draw between min and max.
    roadA->spawnRandomly = true;
    roadA->min = 0.5f;
    roadA->max = 2.5f;
    engine::Random::InitState(11);
    std::vector<float> waits;
    // Each change of spawnTime is taken as a new draw, which means that two equal draws in a row
    // would be missed. The seed fixes the sequence, and the loop ends at four waits or after 8 s.
    for (int i = 0; i < 400 && waits.size() < 4; ++i) {
        const float before = roadA->spawnTime;
        Step();
        if (roadA->spawnTime != before) waits.push_back(roadA->spawnTime);
    }
    ASSERT_EQ(waits.size(), 4u);
    for (float w : waits) {
        EXPECT_GE(w, 0.5f);
        EXPECT_LE(w, 2.5f);
    }
    EXPECT_NE(waits[0], waits[1]);
}

TEST_F(CustomerRoadTest, AtAFullRoadsEndTheCustomerWaitsAndRetriesEachSecond) {
    MakeStraightRoad();
    roadA->spawnDisabled = true;
    roadB->autoConfigMaxCustomerCount = false;
    // A capacity of 0 makes the road full even with nobody on it, which holds customers at the end
    // of road A without having to fill road B.
    roadB->maxCustomerCount = 0;  // full
    kind = Stack::CustomerType::Car;
    roadA->minPizza = roadA->maxPizza = 1;
    FillCounter(2);
    Step();
    engine::Ref<RoadController> first = manager->CreateCustomer(*roadA, customerPrefab);
    // A gap of 75 frames is 1.5 s, so the second car starts when the first is 3 units ahead, clear
    // of the 1.22 spacing.
    Step(75);
    engine::Ref<RoadController> second = manager->CreateCustomer(*roadA, customerPrefab);
    Step(500);  // both served; the first waits at the end, the second queues behind it
    ASSERT_TRUE(first.Get() && second.Get());
    EXPECT_TRUE(first->isPaused);
    EXPECT_NEAR(first->splineController->distance(), 12.2f, 1e-3f);
    const float gap = first->splineController->distance() - second->splineController->distance();
    EXPECT_GE(gap, 1.22f - 2.0f * kFixed);
    EXPECT_LE(gap, 1.22f + 2.0f * kFixed);
    // Room appears: within a second the first goes on, and leaves at the last road's end.
    roadB->maxCustomerCount = 5;
    Step(50);
    EXPECT_EQ(manager->QueueOf(*roadB)->size(), 1u);
    EXPECT_FALSE(first->isPaused);
    // Off the last road at its end, destroyed 0.1 s later.
    int removedAt = -1;
    int frame = 0;
    for (; frame < 1000 && first.Get(); ++frame) {
        // Membership is compared before and after the same frame to catch the one in which the
        // customer leaves the queue. The loop itself runs until the Ref goes null, so the
        // difference measures the delay before destruction: 0.1 s is 5 frames, give or take one.
        auto& onB = *manager->QueueOf(*roadB);
        const bool was = std::find(onB.begin(), onB.end(), first) != onB.end();
        Step();
        if (was && std::find(onB.begin(), onB.end(), first) == onB.end()) removedAt = frame;
    }
    ASSERT_GE(removedAt, 0);
    EXPECT_NEAR(frame - removedAt, 5, 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CustomerRoadTest, ADestroyedFrontCustomerFreesTheOneBehind) {
    MakeStraightRoad();
    roadA->spawnDisabled = true;
    Step();
    RoadController* front = manager->CreateCustomer(*roadA, customerPrefab);
    Step(25);
    RoadController* behind = manager->CreateCustomer(*roadA, customerPrefab);
    Step(200);  // the front waits at the serving point; the one behind 1.22 back
    const float held = behind->splineController->distance();
    EXPECT_NEAR(held, 6.0f - 1.22f, 2.0f * kFixed);
    engine::Object::Destroy(front->gameObject());
    // The queue entry is removed by hand along with the object, as this customer did not leave in
    // the usual way. Three frames later the one behind must have started to move.
    manager->QueueOf(*roadA)->erase(manager->QueueOf(*roadA)->begin());
    Step(3);
    EXPECT_GT(behind->splineController->distance(), held);
}

TEST_F(CustomerRoadTest, APersonLeavingBehindAHeldCarHandsItsLinkToTheOneBehind) {
    MakeStraightRoad();
    MakeDrinkYard();
    roadA->spawnDisabled = true;
    roadB->autoConfigMaxCustomerCount = false;
    roadB->maxCustomerCount = 0;  // the car is held at A's end
    roadA->minPizza = roadA->maxPizza = 1;
    // One pizza for each of the three customers, so no one is held at the counter for want of
    // stock.
    FillCounter(3);
    Step();
    kind = Stack::CustomerType::Car;
    engine::Ref<RoadController> car = manager->CreateCustomer(*roadA, customerPrefab);
    Step(75);
    kind = Stack::CustomerType::Person;
    engine::Ref<CustomerStacker> person = manager->CreateCustomer(*roadA, customerPrefab)->customerStacker.Get();
    Step(75);
    kind = Stack::CustomerType::Car;
    engine::Ref<RoadController> third = manager->CreateCustomer(*roadA, customerPrefab);
    // For 30 s the third car is compared with the first, although the person starts out between
    // them. When the person walks off, the third must take over the link to the first car in time;
    // a link left empty would let it run into the held car.
    for (int i = 0; i < 1500; ++i) {
        Step();
        ASSERT_TRUE(third.Get());
        const float gap = car->splineController->distance() - third->splineController->distance();
        ASSERT_GE(gap, 1.22f - 2.0f * kFixed) << i;
    }
    EXPECT_FALSE(person.Get());  // fetched its drinks and left
    // The person's place in the chain has been closed: the third now follows the first car
    // directly and rests at its normal spacing.
    EXPECT_EQ(third->roadControllerInFront.Get(), car.Get());
    EXPECT_NEAR(car->splineController->distance() - third->splineController->distance(), 1.22f, 2.0f * kFixed);
}

}  // namespace
}  // namespace character_testing

namespace character_testing {
namespace {

// What one customer was seen holding over its life.
struct Seen {
    // Reads null once the customer has gone, which is how the long test knows that everybody has
    // left. The recorded numbers below stay valid after that.
    engine::Ref<CustomerStacker> stacker;
    bool car = false;
    // The number of pizzas ordered, copied when the customer is first seen, to be compared with
    // the most it ever held.
    int drawn = 0;
    int pizzas = 0, drinks = 0, pizzaValue = 0;
    // References to the items themselves, kept after the customer is gone so the test can check
    // where each one ended up.
    std::vector<engine::Ref<ResourceItem>> items;
    float still = 0.0f;
    Vector3 last;
};

// The whole factory front: A -> bridge -> last road with counters topped up every 0.3 s, the drink
// yard, and a courier on its own loop, run until 30 customers were made and all of them left.
TEST_F(CustomerRoadTest, AKeptPersonComesBackAsANewOne) {
    MakeStraightRoad();
    MakeDrinkYard();
    PlayTwoTrips(Stack::CustomerType::Person);
}

TEST_F(CustomerRoadTest, AKeptCarComesBackAsANewOne) {
    // No drink yard is built, as a car buys no drinks: it peaks at two items and the drink pile
    // stays unchanged over both trips.
    MakeStraightRoad();
    PlayTwoTrips(Stack::CustomerType::Car);
}

TEST_F(CustomerRoadTest, PlayableThirtyCustomersAreServedWithNothingLostOrDoubled) {
    MakeStraightRoad(true, true);
    MakeDrinkYard();
    everyThirdACar = true;
    hub->multiplier = 2.0f;
    roadA->minPizza = 1;
    roadA->maxPizza = 3;
    // A customer every 1.4 s: the queue behind the serving point closes up to its spacing and drains
    // again, never backing up to the spawn point (where a new customer would start on the last one).
    roadA->spawnTime = 1.4f;
    engine::Random::InitState(5);

    // The courier: a closed 10 x 10 loop away from the yard, its stop at control point 1.
    engine::GameObject* route = engine::GameObject::Create("Route");
    auto* loop = route->AddComponent<engine::Spline>();
    loop->SetType(engine::SplineType::Linear);
    loop->SetPoints({{0, 0, -30}, {10, 0, -30}, {10, 0, -20}, {0, 0, -20}});
    loop->SetClosed(true);
    auto* courierCounter = engine::GameObject::Create("CourierCounter")->AddComponent<InputStorage>();
    courierCounter->currency = pizza;
    courierCounter->capacity = 10;
    courierCounter->slots.push_back(engine::GameObject::Create("CourierCounterSlot")->transform());
    courierPile.Make("CourierPile");
    engine::GameObject* courierObject = MakeCourier(loop, courierCounter, courierPile.pile, pizza)->gameObject();
    courierObject->SetActive(true);

    // Counters topped up one pizza every 0.3 s; road pizzas come from the pool, courier ones do not.
    int refills = 0;
    // The lambda is held in a named variable because a coroutine made from it keeps using its
    // captures through the lambda object. Passing a temporary would leave the routine with
    // dangling references after the first wait.
    auto refill = [&]() -> engine::Routine {
        while (true) {
            co_await engine::WaitForSeconds(0.3f);
            ++refills;
            // Values cycle through 2, 3 and 4, so a payment made for the wrong pizza or made twice
            // shows up in the final total. The limit of 8 keeps the counter well under its
            // capacity of 20.
            if (pizzas->items.size() < 8) FillCounter(1, 2 + refills % 3);
            if (courierCounter->items.size() < 4) {
                auto* item = engine::GameObject::Create("CourierPizza")->AddComponent<ResourceItem>();
                item->currency = pizza;
                item->value = 2;
                starter->StartCoroutine(courierCounter->AddItem(item, 0.0f));
            }
        }
    };
    starter->StartCoroutine(refill());

    std::vector<Seen> seen;
    std::set<uint32_t> known;
    const Vector3 drinkPoint{5, 0, 5}, exitPoint{15, 0, 0};
    float minGap = 1e9f;
    // Runs after each frame. It records customers when they first appear in road A's queue,
    // updates what each one holds, and checks that walkers do not stall and that queues keep their
    // distance.
    auto watch = [&] {
        for (auto& entry : *manager->QueueOf(*roadA)) {
            RoadController* rc = entry.Get();
            if (!rc || !known.insert(rc->GetInstanceID()).second) continue;
            Seen s;
            s.stacker = rc->customerStacker.Get();
            s.car = s.stacker->customerType == Stack::CustomerType::Car;
            s.drawn = s.stacker->resVars[0].currentCapacity;
            s.last = s.stacker->transform()->position();
            seen.push_back(s);
        }
        for (Seen& s : seen) {
            CustomerStacker* c = s.stacker.Get();
            if (!c) continue;
            int p = 0, d = 0, value = 0;
            for (auto& ref : c->resourceItems) {
                ResourceItem* item = ref.Get();
                if (!item) continue;
                // An item is noted once however many frames it is carried, so the final pass looks
                // at each item one time per customer.
                if (std::find(s.items.begin(), s.items.end(), ref) == s.items.end()) s.items.push_back(ref);
                if (item->currency == pizza) {
                    ++p;
                    value += item->value;
                } else {
                    ++d;
                }
            }
            // Peaks are kept rather than the latest numbers because the items are given back when
            // the customer leaves, which would bring the counts down to zero.
            s.pizzas = std::max(s.pizzas, p);
            s.drinks = std::max(s.drinks, d);
            s.pizzaValue = std::max(s.pizzaValue, value);
            // A walking person never stands still for long short of its goal.
            const Vector3 here = c->transform()->position();
            const bool walking =
                c->roadState == FactoryCustomerRoadState::Drink || c->roadState == FactoryCustomerRoadState::Exit;
            const Vector3 goal = c->roadState == FactoryCustomerRoadState::Drink ? drinkPoint : exitPoint;
            // Standing still counts only while walking to the drink point or the exit, and more
            // than 1 unit away from it, so a pause to collect drinks is allowed. Any movement
            // resets the timer, and 5 s in one place fails the test.
            if (walking && Vector3::Distance(here, s.last) < 1e-3f && Vector3::Distance(here, goal) > 1.0f)
                s.still += kFixed;
            else
                s.still = 0.0f;
            s.last = here;
            ASSERT_LE(s.still, 5.0f) << "customer " << &s - seen.data() << " stuck at " << here;
        }
        // Along each road, queued customers keep their spacing, short by at most a frame's travel.
        for (CustomerRoad* road : {roadA, bridge, roadB}) {
            auto& queue = *manager->QueueOf(*road);
            for (size_t i = 1; i < queue.size(); ++i) {
                RoadController* front = queue[i - 1].Get();
                RoadController* behind = queue[i].Get();
                // Distances are measured along each customer's own spline, so they can be compared
                // only when both follow the same one. Pairs with an empty reference or different
                // splines are skipped.
                if (!front || !behind || front->splineController->spline() != behind->splineController->spline())
                    continue;
                const float gap = front->splineController->distance() - behind->splineController->distance();
                minGap = std::min(minGap, gap);
                ASSERT_GE(gap, 1.22f - behind->speed * kFixed - 1e-3f) << road->gameObject()->name() << " " << i;
            }
        }
    };

    Step();
    int frame = 0;
    // 240 s of game time, shared by the spawning and the leaving loops, as both count with the
    // same frame variable.
    const int limit = static_cast<int>(240.0f / kFixed);
    for (; frame < limit && seen.size() < 30; ++frame) {
        Step();
        watch();
        // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to stop
        // itself here; otherwise it would go on and repeat the failure frame after frame.
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(seen.size(), 30u) << "after " << frame * kFixed << " s";
    roadA->spawnDisabled = true;
    auto anyLeft = [&] { return std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.stacker.Get(); }); };
    // Spawning is off now, so the loop drains the roads and the yard. It also runs until the
    // courier has been paid three times, which may take longer than the last customer.
    for (; frame < limit && (anyLeft() || courierPile.launches().size() < 3); ++frame) {
        Step();
        watch();
        if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(anyLeft()) << "after " << frame * kFixed << " s";

    int persons = 0, cars = 0, pizzaValue = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        EXPECT_EQ(s.pizzas, s.drawn) << "customer " << i;
        EXPECT_EQ(s.drinks, s.car ? 0 : 2) << "customer " << i;
        pizzaValue += s.pizzaValue;
        (s.car ? cars : persons) += 1;
        // Back in the pool, or handed out again by it to the counter.
        for (auto& item : s.items) {
            // A destroyed item would read as null here, so this tells a pizza or drink returned to
            // the pool from one that was lost.
            ASSERT_TRUE(item.Get()) << "customer " << i << " lost an item";
            const bool onCounter = std::find(pizzas->items.begin(), pizzas->items.end(), item) != pizzas->items.end();
            EXPECT_TRUE(!item->gameObject()->activeSelf() || onCounter) << "customer " << i << " kept an item";
        }
    }
    EXPECT_EQ(cars, 10);
    EXPECT_EQ(persons, 20);
    // Each pizza is paid at its own value times the multiplier of 2, so the pile must match the
    // sum of the values the customers were seen holding.
    EXPECT_EQ(pile->total(), 2 * pizzaValue);
    // 20 persons x 2 drinks x value 4 x multiplier 2 = 320; cars add nothing.
    EXPECT_EQ(drinkPile->total(), persons * 2 * 4 * 2);
    EXPECT_EQ(courierPile.launches().size(), 3u);
    // The closest approach over the whole run: 1.22 less 0.04 for one frame at speed 2 and a small
    // rounding margin, so about 1.179.
    EXPECT_GE(minGap, 1.22f - 2.0f * kFixed - 1e-3f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace character_testing

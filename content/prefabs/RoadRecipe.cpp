// The customer roads: people walk in along the hall's path on a timer, stop at the counter's
// serving point, take their pizzas one by one and pay each into the road's money pile, then walk
// off the level over the navigation mesh; cars drive past the café's window the same way, take
// their pizzas there and drive on.
#include <string>

#include "content/models/ModelLibrary.h"
#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "content/ui/WorldLabels.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/cafe/CafeCarCustomerController.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/RoadController.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Vector3;

// Side of the pile's square in metres, used for both the pickup collider and the green pad, so
// what is seen matches what reacts.
constexpr float kPileSize = 2.0f;
// Slots fill two columns, row by row. Up to 8 of them stay inside the pad: the fourth row lies at
// 0.85 from the centre, a fifth would lie at 1.2, past the edge at 1.0.
constexpr int kPileSlots = 4;

// A walking customer: a path follower while on the road, a navigation agent once it leaves.
engine::Prefab Customer(const std::string& name, float speed) {
    // The builder runs later, whenever a customer is made, when the road's placement may be out of
    // reach. It therefore keeps its own copies of the name and speed.
    return engine::Prefab(name, [name, speed](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        auto* stacker = go->AddComponent<Scripts::CustomerStacker>();
        auto* controller = go->AddComponent<Scripts::RoadController>();
        stacker->customerType = Scripts::Stack::CustomerType::Person;
        stacker->roadController = controller;
        engine::GameObject* slot = engine::GameObject::Create(name + "Slot", go->transform());
        // Carried pizzas start at chest height, 0.45 in front of the body, so that they do not
        // sink into the capsule, whose radius is about 0.4.
        slot->transform()->SetLocalPosition(Vector3(0.0f, 1.1f, 0.45f));
        stacker->slot = slot->transform();
        controller->splineController = follower;
        // The link goes both ways: the stacker holds the controller and the controller holds the
        // stacker. Set both when either is replaced.
        controller->customerStacker = stacker;
        controller->speed = speed;
        // This is how movement turns into serving: the controller reports each point reached and
        // the stacker decides what happens there. Without it a customer would walk the path and
        // the stacker would never hear of a stop.
        controller->onPointReached.Attach(stacker, &Scripts::CustomerStacker::OnPointReached);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // The agent gets the road's speed too, so the pace stays the same when the walk passes
        // from the path to the navigation mesh.
        agent->SetSpeed(speed);
        // Off at first, since the agent and the path follower would otherwise both move the same
        // body. The stacker holds the agent for the time after the road.
        agent->SetEnabled(false);
        stacker->agent = agent;
        auto* look = go->AddComponent<Scripts::CustomerAnimator>();
        look->animator = go->AddComponent<engine::Animator>();
        stacker->customerAnimator = look;
        Look(go, engine::PrimitiveShape::Capsule, Vector3(0.0f, 0.52f, 0.0f), {0.8f, 0.5f, 0.8f},
             engine::Color(0.35f, 0.55f, 0.9f, 1.0f));
        // The fixed word goes in here, not this prefab's own name, so the customers of different
        // roads ask for the same model.
        Models::ModelLibrary::Shared().Dress("Customer", go);
        Models::WorldLabels::RequestBubbles(*stacker, go);
        return go;
    });
}

// A car: a body on the road's path, its pizzas stacked on the roof.
engine::Prefab Car(const std::string& name, float speed) {
    // Linked like the walking customer, but with no navigation agent and no animator: the
    // stacker's fields for these stay unset, so code shared by both kinds must not count on them
    // for a car.
    return engine::Prefab(name, [name, speed](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        auto* stacker = go->AddComponent<Scripts::CustomerStacker>();
        auto* controller = go->AddComponent<Scripts::RoadController>();
        stacker->customerType = Scripts::Stack::CustomerType::Car;
        stacker->roadController = controller;
        engine::GameObject* slot = engine::GameObject::Create(name + "Slot", go->transform());
        // Just above the roof: the cabin below is centred at 0.95 and is 0.45 high, so its top
        // lies at 1.175 and the stack starts at 1.25. Change the cabin's height and this has to
        // follow.
        slot->transform()->SetLocalPosition(Vector3(0.0f, 1.25f, -0.3f));
        stacker->slot = slot->transform();
        controller->splineController = follower;
        controller->customerStacker = stacker;
        controller->speed = speed;
        controller->onPointReached.Attach(stacker, &Scripts::CustomerStacker::OnPointReached);
        Look(go, engine::PrimitiveShape::Cube, Vector3(0.0f, 0.45f, 0.0f), {1.5f, 0.6f, 2.6f},
             engine::Color(0.85f, 0.2f, 0.2f, 1.0f));
        // The cabin's underside, at 0.725, dips slightly below the body's top at 0.75, so no gap
        // shows between the two boxes.
        Look(go, engine::PrimitiveShape::Cube, Vector3(0.0f, 0.95f, -0.2f), {1.3f, 0.45f, 1.4f},
             engine::Color(0.75f, 0.9f, 0.95f, 1.0f));
        for (float x : {-0.7f, 0.7f})
            for (float z : {-0.85f, 0.85f})
                Look(go, engine::PrimitiveShape::Cylinder, Vector3(x, 0.22f, z), {0.22f, 0.22f, 0.22f},
                     engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
        Models::WorldLabels::RequestBubbles(*stacker, go);
        return go;
    });
}

}  // namespace

// Builds the pile at a world position under the given parent and returns its spawner, which
// belongs to the new object; callers only link it. The object stays off until its slots, collider
// and template are set.
Idle::MoneySpawner* MoneyPile(const std::string& name, const Vector3& at, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* pile = go->AddComponent<Idle::MoneySpawner>();
    pile->objectTemplate = CustomerNote();
    for (int i = 0; i < kPileSlots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create(name + "Slot" + std::to_string(i), go->transform());
        // Two columns, with the row from whole-number division: slot 0 lies at x -0.25, z -0.2 and
        // slot 3 at x 0.25, z 0.15. Turning the division into a float one would set the slots on a
        // slant.
        slot->transform()->SetLocalPosition(Vector3((i % 2) * 0.5f - 0.25f, 0.05f, (i / 2) * 0.35f - 0.2f));
        pile->slots.emplace_back(slot->transform());
    }
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(kPileSize, 1.0f, kPileSize));
    // A trigger notices who steps onto the pile without blocking the way.
    box->SetIsTrigger(true);
    pile->myCollider = box;
    Look(go, engine::PrimitiveShape::Cube, Vector3::zero, {kPileSize, 0.02f, kPileSize},
         engine::Color(0.3f, 0.75f, 0.35f, 0.5f));
    // This switches on only the pile's own flag. The road recipes call this while their own object
    // is still off, so there the pile wakes later, together with the road.
    go->SetActive(true);
    return pile;
}

// Builds the hall's road: the registry, the exit, the path with its spawner and the money pile.
// All of it hangs under an object that stays off until the end, so nothing wakes half linked. The
// placement must carry a road, as it is read without a check. The counter's shelves are still
// missing afterwards; LinkRoads adds them.
void CustomerRoad(const Placement& p, engine::Transform* parent) {
    const RoadPath& path = *p.road;
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);

    // The registry of the level's roads; it lives and goes with the level.
    engine::GameObject* managerObject = engine::GameObject::Create("CustomerManager", go->transform());
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<Scripts::CustomerManager>();
    manager->dontDestroy = false;
    manager->reuseCustomers = true;  // a steady level builds no customer: those who leave come back
    manager->aiFolder = engine::GameObject::Create(p.name + "Customers", go->transform())->transform();
    engine::GameObject* exit = engine::GameObject::Create(p.name + "Exit", go->transform());
    exit->transform()->SetPosition(path.exit);
    manager->exitPoint = exit->transform();

    engine::GameObject* roadObject = engine::GameObject::Create(p.name + "Path", go->transform());
    roadObject->SetActive(false);
    auto* spline = roadObject->AddComponent<engine::Spline>();
    // Linear keeps walkers on straight lines between the layout's points, so the path does not
    // bulge at corners into walls or furniture.
    spline->SetType(engine::SplineType::Linear);
    spline->SetPoints(path.points);
    auto* road = roadObject->AddComponent<Scripts::CustomerRoad>();
    // A road here is a single path, so it is both the place where customers appear and the last
    // stretch they walk. Hence both flags.
    road->isSpawner = true;
    road->isLastRoad = true;
    road->spawnTime = path.spawnTime;
    road->roadControllerTemplate = Customer(p.name + "Customer", path.speed);
    road->moneySpawner = MoneyPile(p.name + "Money", path.pile, go->transform());
    // The registry starts with this road alone. The list of roads and the list of stops below get
    // their entries in the same order, and LinkRoads keeps that when it adds the cars' roads.
    manager->customerRoads = {road};
    manager->stoppingCPs = {{spline, path.stop}};
    // The inner objects go on first but stay asleep under their parent; the last call wakes the
    // whole road at once.
    roadObject->SetActive(true);
    managerObject->SetActive(true);
    go->SetActive(true);
}

// The same build as the hall's road, but without a registry or an exit point. The road belongs to
// no registry until LinkRoads adds it to the hall's, so a car road depends on a hall road in the
// level. The placement must carry a road here too.
void CarRoad(const Placement& p, engine::Transform* parent) {
    const RoadPath& path = *p.road;
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    engine::GameObject* roadObject = engine::GameObject::Create(p.name + "Path", go->transform());
    roadObject->SetActive(false);
    auto* spline = roadObject->AddComponent<engine::Spline>();
    spline->SetType(engine::SplineType::Linear);
    spline->SetPoints(path.points);
    auto* road = roadObject->AddComponent<Scripts::CustomerRoad>();
    road->isSpawner = true;
    road->isLastRoad = true;
    road->spawnTime = path.spawnTime;
    road->roadControllerTemplate = Car(p.name + "Car", path.speed);
    road->moneySpawner = MoneyPile(p.name + "Money", path.pile, go->transform());
    // Cars keep a car's length apart.
    road->maxFollowDistance = 3.2f;
    // No car comes before the café opens.
    road->spawnDisabled = true;
    // The controller sits beside the road it is given, on an object that is still off, so it wakes
    // with the link set.
    auto* cars = roadObject->AddComponent<Scripts::CafeCarCustomerController>();
    cars->customerRoad = road;
    roadObject->SetActive(true);
    go->SetActive(true);
}

// Second pass over the level, to run once all its placements are built, because roads and counters
// are looked up by name. Call it once per level: a second call would add the shelves and the cars'
// roads again.
void LinkRoads(const LevelLayout& layout, engine::Transform* root) {
    // One registry holds every road: the hall's, which makes it, and the cars'.
    auto* manager = root->gameObject()->GetComponentInChildren<Scripts::CustomerManager>(true);
    for (const Placement& p : layout.placements) {
        if (!p.road) continue;
        engine::GameObject* go = ChildNamed(root, p.name);
        auto* road = go ? go->GetComponentInChildren<Scripts::CustomerRoad>(true) : nullptr;
        engine::GameObject* counter = ChildNamed(root, p.road->counter);
        // A road whose object or counter is not found is passed over without a message: it gets no
        // shelves, and a car road does not reach the registry either.
        if (!road || !counter) continue;
        // The hall's road registered itself when it was built, so only car roads are added here;
        // adding both would list the hall's twice. With no registry a car road still gets its
        // shelves.
        if (p.prefab == "CarRoad" && manager) {
            manager->customerRoads.emplace_back(road);
            manager->stoppingCPs.push_back({road->gameObject()->GetComponent<engine::Spline>(), p.road->stop});
        }
        // The counter's shelves, pizzas first: they hold what the chef dropped at its counter.
        const auto shelves = counter->GetComponentsInChildren<Idle::InputStorage>(true);
        for (const char* shelf : {"Pizzas", "Drinks"}) {
            Idle::InputStorage* storage = nullptr;
            // Shelves are matched by full name, the counter's name plus the kind: "Counter" gives
            // "CounterPizzas" and "CounterDrinks". The loop does not stop at a match, so the last
            // of two equal names wins.
            for (Idle::InputStorage* s : shelves)
                if (s->gameObject()->name() == p.road->counter + shelf) storage = s;
            // Added even when no shelf matched: an empty entry keeps pizzas at position 0 and
            // drinks at position 1.
            road->inputStorages.emplace_back(storage);
        }
    }
}

}  // namespace Game::Content::Prefabs::Parts

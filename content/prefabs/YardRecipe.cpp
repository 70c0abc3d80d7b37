// The drink yard behind the hall: the drink machine, where served road customers fetch and pay
// their drinks, and the courier dock, whose van stops by its counter for boxed pizzas. Both are
// bought in their buy zones; the yard is part of the hall's room.
#include <algorithm>
#include <string>

#include "content/models/ModelLibrary.h"
#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "content/ui/WorldLabels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/Producer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/customers/CourierTask.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/StorageComplete.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::Vector3;

// What a drink is worth to the machine's pile, before the money multiplier.
constexpr int kDrinkValue = 3;
// Customers stand this far in front (south) of the machine; their money lands to its west, off their way.
const Vector3 kCustomerPointOffset(0.0f, 0.0f, -2.5f);
const Vector3 kDrinkPileOffset(-3.5f, 0.0f, -1.5f);
const Color kMachineColor(0.15f, 0.65f, 0.7f, 1.0f);
const Color kVanColor(0.95f, 0.95f, 0.98f, 1.0f);

engine::GameObject* Child(const std::string& name, engine::Transform* parent, const Vector3& local = Vector3::zero) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

// The van: its box with the pizzas it took, the bubble counting those still wanted, and its
// follower on the route. Inactive until the dock is bought.
Scripts::CourierTask* Van(const Placement& p, Idle::InputStorage* counter, Idle::MoneySpawner* pile,
                          engine::Transform* parent) {
    const RoadPath& route = *p.road;
    engine::GameObject* routeObject = engine::GameObject::Create(p.name + "Route", parent);
    auto* spline = routeObject->AddComponent<engine::Spline>();
    spline->SetType(engine::SplineType::Linear);
    spline->SetPoints(route.points);

    engine::GameObject* go = engine::GameObject::Create("CourierVan", parent);
    go->SetActive(false);
    go->transform()->SetPosition(route.points.front());
    auto* follower = go->AddComponent<engine::SplineFollower>();
    follower->SetSpline(spline);
    follower->applyRotation = true;
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 0.8f, -0.3f}, {1.5f, 1.3f, 2.4f}, kVanColor);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 0.65f, 1.2f}, {1.5f, 0.9f, 0.9f}, Color(0.95f, 0.45f, 0.15f, 1.0f));
    for (float x : {-0.7f, 0.7f})
        for (float z : {-1.0f, 1.1f})
            Look(go, engine::PrimitiveShape::Cylinder, {x, 0.22f, z}, {0.25f, 0.22f, 0.25f},
                 Color(0.1f, 0.1f, 0.1f, 1.0f));

    // The box: a storage with a trigger, switched off while the van stands at the counter.
    auto* box = StorageChild<Idle::CourierInputStorage>(go, "CourierBox", Scripts::Character::kStorageLayer,
                                                        {2.0f, 1.0f, 2.0f});
    box->trigger = box->gameObject()->GetComponent<engine::BoxCollider>();
    box->currency = CurrencyNamed("pizza");
    box->transform()->SetLocalPosition({0.0f, 1.5f, -0.3f});
    box->offset = 0.14f;
    for (int i = 0; i < 2; ++i)
        box->slots.emplace_back(
            Child("CourierBoxSlot" + std::to_string(i), box->transform(), {i * 0.65f - 0.33f, 0.0f, 0.0f})
                ->transform());

    auto* task = go->AddComponent<Scripts::CourierTask>();
    box->courierTask = task;
    task->courierInputStorage = box;
    task->inputStorage = counter;
    task->moneySpawner = pile;
    task->moneyPoint = go->transform();
    task->splineController = follower;
    task->stopControlPoint = route.stop;
    task->minPizza = std::max(1, p.count);
    task->defaultSpeed = route.speed;
    Models::WorldLabels::CourierBubble(*task, go);
    box->gameObject()->SetActive(true);
    return task;
}

}  // namespace

const engine::Prefab& DrinkItem() {
    static const engine::Prefab drink("Drink", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Drink", parent);
        auto* item = go->AddComponent<Idle::ResourceItem>();
        item->currency = item->defaultCurrency = CurrencyNamed("drink");
        item->value = kDrinkValue;
        Look(go, engine::PrimitiveShape::Cylinder, {0.0f, 0.15f, 0.0f}, {0.22f, 0.15f, 0.22f},
             Color(0.3f, 0.6f, 0.95f, 1.0f));
        Look(go, engine::PrimitiveShape::Cylinder, {0.0f, 0.32f, 0.0f}, {0.24f, 0.02f, 0.24f}, Color::white);
        Models::ModelLibrary::Shared().Dress("Drink", go);
        return go;
    });
    return drink;
}

void DrinkMachine(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* producer = BuildingRoot<Scripts::Producer>(p, catalogue, parent);
    engine::GameObject* go = producer->gameObject();
    if (producer->buildingItem) producer->buildingItem->produceItem.yieldResource = DrinkItem();
    producer->itemTemplate = DrinkItem();

    // The machine, shown once bought: a fridge with its counter in front, the made drinks on it.
    engine::GameObject* open = Child(p.name + "Open", go->transform());
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 1.1f, 0.4f}, {1.8f, 2.2f, 1.0f}, kMachineColor);
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.5f, -0.5f}, {2.2f, 1.0f, 0.7f}, Color(0.9f, 0.9f, 0.85f, 1.0f));
    producer->resourcesSpawnPoint = Child(p.name + "Spawn", open->transform(), {0.0f, 1.05f, -0.5f})->transform();
    // Drinks are handed out at the customer point, never carried: nothing reaches this shelf.
    auto* shelf = InnerStorageChild<Idle::OutputStorage>(open, p.name + "Output");
    shelf->transform()->SetLocalPosition({0.0f, 1.05f, -0.5f});
    shelf->currency = CurrencyNamed("drink");
    shelf->capacity = p.capacity;
    shelf->offset = 0.34f;
    for (int i = 0; i < 3; ++i)
        shelf->slots.emplace_back(
            Child(p.name + "Shelf" + std::to_string(i), shelf->transform(), {i * 0.5f - 0.5f, 0.0f, 0.0f})
                ->transform());
    producer->outputStorage = shelf;
    producer->buildingObjects.push_back({{open}, {}});

    auto* point = go->AddComponent<Scripts::DrinkComplete>();
    point->producer = producer;
    engine::GameObject* stand = engine::GameObject::Create(p.name + "CustomerPoint", go->transform());
    stand->transform()->SetPosition(p.position + kCustomerPointOffset);
    point->customerPoint = stand->transform();
    point->moneySpawner = MoneyPile(p.name + "Money", p.position + kDrinkPileOffset, go->transform());
    // Bought now or in an earlier session, the point takes served customers.
    engine::Ref<Scripts::DrinkComplete> ref(point);
    producer->onPersistUnlocked.Attach(point, [ref] {
        if (ref) ref.Get()->OnPersistUnlocked();
    });
    shelf->gameObject()->SetActive(true);
    go->SetActive(true);
}

void CourierDock(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();
    if (!p.road) {
        engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" gives no road; its courier has no route"));
        go->SetActive(true);
        return;
    }
    engine::GameObject* open = Child(p.name + "Open", go->transform());
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.45f, 0.0f}, {p.size.x, 0.9f, 0.9f},
         Color(0.55f, 0.4f, 0.3f, 1.0f));
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.95f, 0.0f}, {0.7f, 0.12f, 0.7f}, Color(0.75f, 0.6f, 0.4f, 1.0f));
    auto* counter = StorageChild<Idle::InputStorage>(open, "CourierCounter", Scripts::Character::kStorageLayer, p.size);
    counter->currency = CurrencyNamed("pizza");
    counter->capacity = p.capacity;
    counter->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    building->buildingObjects.push_back({{open}, {}});
    auto* pile = MoneyPile(p.name + "Money", p.road->pile, go->transform());
    Scripts::CourierTask* task = Van(p, counter, pile, parent);
    // The van drives once the dock is bought, now or in an earlier session.
    engine::Ref<engine::GameObject> van(task->gameObject());
    building->onPersistUnlocked.Attach(building, [van] {
        if (van) van.Get()->SetActive(true);
    });
    counter->gameObject()->SetActive(true);
    go->SetActive(true);
}

void Verge(const Placement& p, engine::Transform* parent) {
    // Ground beyond the walkable floors: drawn only, with no collider and off the navigation mesh.
    engine::GameObject* go = Place(p, parent);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, -p.size.y * 0.5f, 0.0f}, p.size, Color(0.45f, 0.68f, 0.35f, 1.0f));
}

void LinkYard(const LevelLayout& layout, engine::Transform* root) {
    for (const Placement& p : layout.placements) {
        if (p.prefab != "CourierDock" || p.area.empty()) continue;
        // Hires alternate between the hall's halves, the first going left, and the hall's storages are
        // in both; so is the counter, or a single hire would never fill it.
        if (p.area != "Room1Left" && p.area != "Room1Right") {
            engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" names the work area \"", p.area,
                                              "\", which no hall worker serves"));
            continue;
        }
        engine::GameObject* go = ChildNamed(root, p.name);
        auto* building = go ? go->GetComponent<Scripts::Building>() : nullptr;
        Idle::Storage* counter = nullptr;
        for (Idle::Storage* s : go ? go->GetComponentsInChildren<Idle::Storage>(true) : std::vector<Idle::Storage*>{})
            if (s->gameObject()->name() == "CourierCounter") counter = s;
        if (!building || !counter) continue;
        // The hall's workers fill the counter once the dock is bought.
        for (Scripts::AreaType half : {Scripts::AreaType::Room1Left, Scripts::AreaType::Room1Right}) {
            auto* complete = counter->gameObject()->AddComponent<Scripts::StorageComplete>();
            complete->storage = counter;
            complete->areaType = half;
            complete->gameAreaLevel = Idle::GameAreaLevel::Pizza;
            engine::Ref<Scripts::StorageComplete> ref(complete);
            building->onPersistUnlocked.Attach(complete, [ref] {
                if (ref) ref.Get()->AddTargetToAI();
            });
        }
    }
}

}  // namespace Game::Content::Prefabs::Parts

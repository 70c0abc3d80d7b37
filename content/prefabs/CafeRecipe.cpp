// The café beyond its door: bought in its own buy zone, it opens the door, scales its furniture
// in (reception desk, waiting seats, the drive-through window), saves the fact and starts its
// customer manager, whose customers walk in from the yard along one path, turn off onto the queue
// branches that end at the waiting seats, and are sent to the tables' free seats. The border
// volume in the doorway tells the game which room the chef is in.
#include <algorithm>
#include <string>

#include "content/prefabs/OfferRecipe.h"
#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/splines/Spline.h"
#include "framework/core/events/VoidEventListener.h"
#include "game/buildings/ToggleControl.h"
#include "game/buildings/cafe/CafeCarCustomerController.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/IdleDoor.h"
#include "game/buildings/cafe/RobotDestinations.h"
#include "game/buildings/cafe/RoomChecker.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/cafe/BranchSpline.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/StorageComplete.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Vector3;
using Scripts::Managers::RoomType;

// The border volumes' layer: they touch the chef's layer only, so a worker walking through the
// doorway moves nobody into another room.
constexpr int kRoomBorderLayer = 12;
// The queue path runs this far in front of the waiting seats; customers enter two metres before the
// first seat and leave a metre further out.
constexpr float kQueueAhead = 1.2f;
const engine::Color kFurniture(0.55f, 0.35f, 0.25f, 1.0f);
const engine::Color kSeatColor(0.85f, 0.25f, 0.3f, 1.0f);

std::optional<RoomType> RoomNamed(const std::string& name) {
    if (name == "Factory") return RoomType::Factory;
    if (name == "Cafe") return RoomType::Cafe;
    if (name == "DFactory") return RoomType::DFactory;
    if (name == "DCafe") return RoomType::DCafe;
    return std::nullopt;
}

engine::Transform* Point(const std::string& name, engine::Transform* parent, const Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go->transform();
}

// The queue: the main path, one branch per waiting seat (the first `starting` open from the start,
// each later one opened by an opener saved under its own key) and the seats' look.
engine::GameObject* Queue(const Placement& p, Scripts::CafeCustomerManager& manager, engine::Transform* parent) {
    const Vector3 first = p.branches.front();
    const float pathZ = first.z + kQueueAhead;
    manager.spawnPoint = Point(p.name + "Spawn", parent, {first.x - 2.0f, first.y, pathZ});
    manager.deadPoint = Point(p.name + "Exit", parent, {first.x - 3.0f, first.y, pathZ - 1.0f});
    manager.lookDirection = Point(p.name + "LookDirection", parent, {first.x, first.y, pathZ + 4.0f});
    manager.aiFolder = engine::GameObject::Create(p.name + "Customers", parent)->transform();
    auto* path = engine::GameObject::Create(p.name + "QueuePath", parent)->AddComponent<engine::Spline>();
    path->SetType(engine::SplineType::Linear);
    std::vector<Vector3> points = {manager.spawnPoint->position()};
    for (const Vector3& seat : p.branches) points.emplace_back(seat.x, seat.y, pathZ);
    path->SetPoints(points);
    manager.mainSpline = path;

    engine::GameObject* seats = engine::GameObject::Create(p.name + "WaitingSeats", parent);
    const size_t starting = std::min(p.branches.size(), static_cast<size_t>(std::max(0, p.count)));
    for (size_t i = 0; i < p.branches.size(); ++i) {
        const Vector3 seat = p.branches[i];
        engine::GameObject* go = engine::GameObject::Create(p.name + "Branch" + std::to_string(i + 1), parent);
        go->SetActive(false);  // opened by the manager
        auto* branch = go->AddComponent<Scripts::BranchSpline>();
        branch->index = static_cast<int>(i);
        branch->segment = static_cast<int>(i) + 1;
        branch->pathSpline = go->AddComponent<engine::Spline>();
        branch->pathSpline->SetType(engine::SplineType::Linear);
        branch->pathSpline->SetPoints({{seat.x, seat.y, pathZ}, seat});
        branch->look = Point(p.name + "WaitingSeat" + std::to_string(i + 1), seats->transform(), seat);
        Look(branch->look->gameObject(), engine::PrimitiveShape::Cube, {0.0f, 0.22f, -0.05f}, {0.7f, 0.44f, 0.6f},
             kSeatColor);
        Look(branch->look->gameObject(), engine::PrimitiveShape::Cube, {0.0f, 0.6f, -0.32f}, {0.7f, 0.7f, 0.1f},
             kSeatColor);
        if (i < starting)
            manager.startingBranchSplines.emplace_back(branch);
        else
            manager.myOpeners.push_back({{branch}, p.name + "Branch" + std::to_string(i + 1)});
    }
    return seats;
}

// The reception desk by the queue's end; the receptionist of the rewards stands behind it.
engine::GameObject* Reception(const Placement& p, engine::Transform* parent) {
    const Vector3 last = p.branches.back();
    engine::GameObject* go = engine::GameObject::Create(p.name + "ReceptionDesk", parent);
    go->transform()->SetPosition({last.x + 2.5f, last.y, last.z + 0.6f});
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {1.8f, 1.0f, 0.8f},
         engine::Color(0.95f, 0.75f, 0.3f, 1.0f));
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 1.02f, 0.0f}, {1.9f, 0.06f, 0.9f}, kFurniture);
    return go;
}

// The door in the doorway: a wall that stops the chef while the café is locked, an open frame once
// bought.
Scripts::IdleDoor* Door(const Placement& p, engine::Transform* parent) {
    engine::GameObject* doorRoot = engine::GameObject::Create(p.name + "Door", parent);
    doorRoot->SetActive(false);
    auto* door = doorRoot->AddComponent<Scripts::IdleDoor>();
    door->toggleControl = doorRoot->AddComponent<Scripts::ToggleControl>();
    engine::GameObject* wall = engine::GameObject::Create(p.name + "Entrance", doorRoot->transform());
    Look(wall, engine::PrimitiveShape::Cube, {0.0f, 1.25f, 0.0f}, {0.4f, 2.5f, p.size.z},
         engine::Color(0.55f, 0.55f, 0.6f, 1.0f));
    engine::GameObject* solid = engine::GameObject::Create(p.name + "EntranceSolid", wall->transform());
    solid->transform()->SetLocalPosition({0.0f, 1.25f, 0.0f});
    solid->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2.5f, p.size.z});
    engine::GameObject* frame = engine::GameObject::Create(p.name + "EntranceFrame", doorRoot->transform());
    const engine::Color wood(0.7f, 0.45f, 0.3f, 1.0f);
    for (float side : {-1.0f, 1.0f})
        Look(frame, engine::PrimitiveShape::Cube, {0.0f, 1.25f, side * (p.size.z * 0.5f + 0.1f)}, {0.5f, 2.5f, 0.2f},
             wood);
    Look(frame, engine::PrimitiveShape::Cube, {0.0f, 2.4f, 0.0f}, {0.5f, 0.2f, p.size.z + 0.4f}, wood);
    door->hideObjects = {wall};
    door->doorObject = frame;
    return door;
}

engine::GameObject* ChildDeep(engine::Transform* root, const std::string& name) {
    for (engine::Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (engine::GameObject* found = ChildDeep(child, name)) return found;
    }
    return nullptr;
}

// Registers `storage` with the café's work area when `building` is bought (now or in an earlier
// session), so the café workers serve it from then on.
void ServeOnUnlock(Idle::Storage& storage, Scripts::Building& building, Scripts::AreaType area) {
    auto* complete = storage.gameObject()->AddComponent<Scripts::StorageComplete>();
    complete->storage = &storage;
    complete->areaType = area;
    complete->gameAreaLevel = Idle::GameAreaLevel::Pizza;
    engine::Ref<Scripts::StorageComplete> ref(complete);
    building.onPersistUnlocked.Attach(complete, [ref] {
        if (ref) ref.Get()->AddTargetToAI();
    });
}

// The vacuum robot's destinations (round each table once it is bought, and the window's pile) and
// its offer, parked by the reception desk.
void CafeRobot(const LevelLayout& layout, engine::Transform* root, Scripts::CafeCustomerManager& manager,
               Scripts::WorkerManager* workers) {
    if (!workers) return;
    engine::GameObject* go = engine::GameObject::Create("CafeRobotDestinations", root);
    auto* destinations = go->AddComponent<Scripts::RobotDestinations>();
    workers->robotDestinations = destinations;
    const Placement* cafe = nullptr;
    for (const Placement& p : layout.placements) {
        if (p.prefab == "Cafe") cafe = &p;
        engine::GameObject* placed = ChildNamed(root, p.name);
        auto* table = p.prefab == "CafeTable" && placed ? placed->GetComponent<Scripts::Building>() : nullptr;
        if (table) {
            table->addPoints = true;
            for (const Vector3& side :
                 {Vector3(1.8f, 0, 0), Vector3(-1.8f, 0, 0), Vector3(0, 0, 1.8f), Vector3(0, 0, -1.8f)})
                table->points.emplace_back(Point(p.name + "RobotPoint", go->transform(), p.position + side));
        }
        if (p.prefab == "CarRoad" && p.road)
            destinations->availableTargets.emplace_back(Point(p.name + "RobotPoint", go->transform(), p.road->pile));
    }
    if (!cafe || cafe->branches.empty()) return;
    const Vector3 desk = cafe->branches.back() + Vector3(2.5f, 0.0f, 0.6f);
    VacuumRobot(manager, desk + Vector3(1.5f, 0.0f, 3.0f), desk + Vector3(2.0f, 0.0f, -1.5f), root);
}

bool AreaNamed(const std::string& name, Scripts::AreaType& out) {
    if (name == "Room1Left")
        out = Scripts::AreaType::Room1Left;
    else if (name == "Room1Right")
        out = Scripts::AreaType::Room1Right;
    else if (name == "Room2")
        out = Scripts::AreaType::Room2;
    else
        return false;
    return true;
}

}  // namespace

void Cafe(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();

    engine::GameObject* managerObject = engine::GameObject::Create(p.name + "CustomerManager", go->transform());
    auto* manager = managerObject->AddComponent<Scripts::CafeCustomerManager>();
    manager->isReceptionReady = true;
    manager->spawnInterval = 2.0f;
    manager->createdCustomerBrain = CafeCustomer(p.name + "Customer");
    if (auto* level = parent->gameObject()->GetComponent<Scripts::Managers::Level>())
        level->cafeCustomerManager = manager;

    auto* unlocker =
        engine::GameObject::Create(p.name + "Unlocker", go->transform())->AddComponent<Scripts::CafeUnlocker>();
    engine::GameObject* unlockerObject = unlocker->gameObject();
    unlockerObject->SetActive(false);
    unlocker->building = building;
    unlocker->cafeCustomerManager.Set(manager);
    unlocker->unlockEvent = std::make_shared<ZorvStudio::VoidEvent>();
    // The furniture is the level's, not the building's: it stands in the café room, away from the
    // buy zone, and shows with the room.
    if (!p.branches.empty()) {
        unlocker->enableGroups.push_back({Queue(p, *manager, parent)->transform(), {}, 0.2f});
        unlocker->enableGroups.push_back({Reception(p, parent)->transform(), {}, 0.0f});
    } else {
        engine::Log::Error(
            engine::StrCat("Level1: \"", p.name, "\" gives no branches; its customers have nowhere to wait"));
    }

    Scripts::IdleDoor* door = Door(p, go->transform());
    auto* listener = unlockerObject->AddComponent<ZorvStudio::VoidEventListener>();
    listener->gameEvent = unlocker->unlockEvent;
    engine::Ref<Scripts::IdleDoor> doorRef(door);
    listener->eventResponse.Attach(door, [doorRef](ZorvStudio::Void) {
        if (doorRef) doorRef.Get()->OnCafeUnlocked();
    });
    building->onUnlocked.Attach(static_cast<Scripts::RoomUnlocker*>(unlocker), &Scripts::RoomUnlocker::OnRoomUnlocked);

    // The party's buildings (CafeOfferRecipe.cpp).
    CafePartyBuildings(catalogue, parent);

    door->gameObject()->SetActive(true);
    go->SetActive(true);
    unlockerObject->SetActive(true);
}

void RoomBorder(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    go->SetLayer(kRoomBorderLayer);
    auto* layers = Scripts::Managers::LayerManager::Instance();
    const int player = layers ? layers->GetPlayerIndex() : -1;
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics::IgnoreLayerCollision(kRoomBorderLayer, layer, layer != player);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter({0.0f, p.size.y * 0.5f, 0.0f});
    box->SetSize(p.size);
    box->SetIsTrigger(true);
    auto* checker = go->AddComponent<Scripts::RoomChecker>();
    if (p.room) {
        const std::optional<RoomType> main = RoomNamed(p.room->main), next = RoomNamed(p.room->next);
        if (!main || !next)
            engine::Log::Error(engine::StrCat("Level1: \"", p.name,
                                              "\" names a room that is none of Factory, Cafe, DFactory and DCafe"));
        checker->mainRoom = {main.value_or(RoomType::Factory),
                             Point(p.name + "Main", go->transform(), p.room->mainTarget)};
        checker->nextRoom = {next.value_or(RoomType::Factory),
                             Point(p.name + "Next", go->transform(), p.room->nextTarget)};
    } else {
        engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" gives no room; its border changes nothing"));
    }
    go->SetActive(true);
}

void CafeWindow(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    // The counter reaches through the west wall: the chef drops pizzas on the inner half, the cars
    // take them from the outer one.
    Look(go, engine::PrimitiveShape::Cube, {-0.9f, 0.5f, 0.0f}, {2.6f, 1.0f, p.size.z},
         engine::Color(0.3f, 0.6f, 0.85f, 1.0f));
    Look(go, engine::PrimitiveShape::Cube, {-1.25f, 2.2f, 0.0f}, {0.7f, 0.15f, p.size.z + 0.4f},
         engine::Color(0.95f, 0.8f, 0.2f, 1.0f));
    auto* pizzas = StorageChild<Idle::InputStorage>(go, p.name + "Pizzas", Scripts::Character::kStorageLayer, p.size);
    pizzas->currency = CurrencyNamed("pizza");
    pizzas->capacity = p.capacity;
    pizzas->gameObject()->SetActive(true);
    go->SetActive(true);
}

void LinkCafe(const LevelLayout& layout, engine::Transform* root) {
    auto* unlocker = root->gameObject()->GetComponentInChildren<Scripts::CafeUnlocker>(true);
    auto* manager = root->gameObject()->GetComponentInChildren<Scripts::CafeCustomerManager>(true);
    if (!unlocker || !manager) return;
    Scripts::Building* cafe = unlocker->building.Get();
    auto* level = root->gameObject()->GetComponent<Scripts::Managers::Level>();
    if (level && level->sleepSoundManager)
        unlocker->sleepSoundManager.Set(dynamic_cast<Scripts::ISleepSoundManager*>(level->sleepSoundManager.Get()));
    auto* workers = root->gameObject()->GetComponentInChildren<Scripts::WorkerManager>(true);
    auto* listener = unlocker->gameObject()->GetComponent<ZorvStudio::VoidEventListener>();

    for (const Placement& p : layout.placements) {
        engine::GameObject* go = ChildNamed(root, p.name);
        if (!go) continue;
        Scripts::AreaType areaType = Scripts::AreaType::Room2;
        const bool area = !p.area.empty() && AreaNamed(p.area, areaType);
        if (!p.area.empty() && !area)
            engine::Log::Error(
                engine::StrCat("Level1: \"", p.name, "\" names the work area \"", p.area, "\", which is none"));
        if (p.prefab == "RoomBorder" && p.room && p.room->next == "Cafe") {
            // The door stands in the doorway.
            if (auto* door = root->gameObject()->GetComponentInChildren<Scripts::IdleDoor>(true))
                door->transform()->SetPosition(p.position);
        } else if (p.prefab == "Cafe" && area) {
            // The storages the café workers take from, registered as the level starts.
            for (const std::string& name : p.storages) {
                engine::GameObject* s = ChildDeep(root, name);
                auto* storage = s ? s->GetComponent<Idle::Storage>() : nullptr;
                if (!storage) {
                    engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" names the storage \"", name,
                                                      "\", which the level lacks"));
                    continue;
                }
                auto* complete = s->AddComponent<Scripts::StorageComplete>();
                complete->storage = storage;
                complete->areaType = areaType;
                complete->gameAreaLevel = Idle::GameAreaLevel::Pizza;
                complete->useOnStart = true;
            }
        } else if (p.prefab == "CafeTable") {
            auto* table = go->GetComponent<Scripts::Building>();
            auto* desk = go->GetComponentInChildren<Scripts::CustomerDesk>(true);
            if (!table || !desk) continue;
            if (area && desk->inputStorage) ServeOnUnlock(*desk->inputStorage.Get(), *table, areaType);
            // The first table is where the arrows point on the first visit.
            if (!unlocker->cafePlayerArrowTransform) unlocker->cafePlayerArrowTransform = go->transform();
        } else if (p.prefab == "CafeWindow") {
            // The window shows with the café.
            unlocker->enableGroups.push_back({go->transform(), {}, 0.4f});
            auto* storage = go->GetComponentInChildren<Idle::InputStorage>(true);
            if (area && storage && cafe) ServeOnUnlock(*storage, *cafe, areaType);
        } else if (p.prefab == "CarRoad") {
            auto* cars = go->GetComponentInChildren<Scripts::CafeCarCustomerController>(true);
            if (cars && listener) {
                engine::Ref<Scripts::CafeCarCustomerController> ref(cars);
                listener->eventResponse.Attach(cars, [ref](ZorvStudio::Void) {
                    if (ref) ref.Get()->OnCafeUnlocked();
                });
            }
        }
    }
    // Every table after the first opens the next queue branch when bought.
    int opener = 0;
    bool first = true;
    for (const Placement& p : layout.placements) {
        if (p.prefab != "CafeTable") continue;
        if (first) {
            first = false;
            continue;
        }
        engine::GameObject* go = ChildNamed(root, p.name);
        auto* table = go ? go->GetComponent<Scripts::Building>() : nullptr;
        if (!table || opener >= static_cast<int>(manager->myOpeners.size())) break;
        engine::Ref<Scripts::CafeCustomerManager> ref(manager);
        const int index = opener++;
        table->onUnlocked.Attach(manager, [ref, index] {
            if (ref) ref.Get()->OnBuildingUnlock(index);
        });
    }
    LinkCafeOffers(root);
    CafeRobot(layout, root, *manager, workers);
    // Café workers start inside the café.
    if (workers && manager->spawnPoint)
        for (auto& group : workers->workerAreaGroups)
            if (group.workerGroups.size() > 1 && group.workerGroups[1].workerItem) {
                engine::Transform* spawn =
                    Point("CafeWorkerSpawn", root, manager->spawnPoint->position() + Vector3(6.0f, 0.0f, 3.0f));
                group.workerGroups[1].spawnPoint = spawn;
            }
}

}  // namespace Game::Content::Prefabs::Parts

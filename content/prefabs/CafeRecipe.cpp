// The café beyond a locked door: bought in its own buy zone, it saves its flag, opens the door and
// starts its customer manager. The room's seating is still to come.
#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/VoidEventListener.h"
#include "game/buildings/ToggleControl.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/buildings/cafe/IdleDoor.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/state/managers/Level.h"

namespace Game::Content::Prefabs::Parts {

void Cafe(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    using engine::Vector3;
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();

    engine::GameObject* managerObject = engine::GameObject::Create(p.name + "CustomerManager", go->transform());
    auto* manager = managerObject->AddComponent<Scripts::CafeCustomerManager>();
    if (auto* level = parent->gameObject()->GetComponent<Scripts::Managers::Level>()) level->cafeCustomerManager = manager;

    // The door: a wall while locked, a door (which opens for the player) once bought.
    engine::GameObject* doorRoot = engine::GameObject::Create(p.name + "Door", go->transform());
    doorRoot->SetActive(false);
    auto* door = doorRoot->AddComponent<Scripts::IdleDoor>();
    door->toggleControl = doorRoot->AddComponent<Scripts::ToggleControl>();
    engine::GameObject* wall = engine::GameObject::Create(p.name + "DoorWall", doorRoot->transform());
    Look(wall, engine::PrimitiveShape::Cube, {0.0f, 1.0f, p.size.z * 0.5f + 0.6f}, {p.size.x, 2.0f, 0.2f},
         engine::Color(0.55f, 0.55f, 0.6f, 1.0f));
    engine::GameObject* doorObject = engine::GameObject::Create(p.name + "DoorObject", doorRoot->transform());
    Look(doorObject, engine::PrimitiveShape::Cube, {0.0f, 1.0f, p.size.z * 0.5f + 0.6f}, {p.size.x * 0.5f, 2.0f, 0.1f},
         engine::Color(0.7f, 0.45f, 0.3f, 1.0f));
    door->hideObjects = {wall};
    door->doorObject = doorObject;

    engine::GameObject* unlockerObject = engine::GameObject::Create(p.name + "Unlocker", go->transform());
    unlockerObject->SetActive(false);
    auto* unlocker = unlockerObject->AddComponent<Scripts::CafeUnlocker>();
    unlocker->building = building;
    unlocker->cafeCustomerManager.Set(manager);
    unlocker->unlockEvent = std::make_shared<ZorvStudio::VoidEvent>();
    auto* listener = unlockerObject->AddComponent<ZorvStudio::VoidEventListener>();
    listener->gameEvent = unlocker->unlockEvent;
    engine::Ref<Scripts::IdleDoor> doorRef(door);
    listener->eventResponse.Attach(door, [doorRef](ZorvStudio::Void) { if (doorRef) doorRef.Get()->OnCafeUnlocked(); });
    building->onUnlocked.Attach(static_cast<Scripts::RoomUnlocker*>(unlocker), &Scripts::RoomUnlocker::OnRoomUnlocked);

    doorRoot->SetActive(true);
    go->SetActive(true);
    unlockerObject->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts

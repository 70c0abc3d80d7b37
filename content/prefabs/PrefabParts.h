#pragma once
// Pieces the level's recipes share: placing, looks, triggers, storages and building roots, and the
// recipes of the machine line and the customer road, which live in files of their own.
#include <memory>
#include <string>

#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"
#include "engine/camera/Camera.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/rendering/Mesh.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/buildings/DefaultOpener.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/zones/DropZone.h"
#include "game/state/catalogue/Currency.h"

namespace Game::Content::Prefabs::Parts {

// The wallet's currency of that id, from the references the start-up scenes made.
std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> CurrencyNamed(const std::string& id);
// What the picture draws of a recipe: a coloured primitive under the object.
void Look(engine::GameObject* owner, engine::PrimitiveShape shape, engine::Vector3 at, engine::Vector3 scale,
          engine::Color color);
// A trigger box of `size` on the object, for zones and storages.
void TriggerBox(engine::GameObject* go, const engine::Vector3& size);
// The placement's object at its position and turn, under `parent`.
engine::GameObject* Place(const Placement& p, engine::Transform* parent);
// The child of `parent` with that name, or null.
engine::GameObject* ChildNamed(engine::Transform* parent, const std::string& name);

// A storage child that only code reaches (no trigger, so no character's zone wait fires there),
// inactive until its links are set.
template <typename T>
T* InnerStorageChild(engine::GameObject* owner, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, owner->transform());
    go->SetActive(false);
    auto* storage = go->AddComponent<T>();
    storage->workerPoint = engine::GameObject::Create(name + "Point", go->transform())->transform();
    return storage;
}

// A storage child on the given layer with a trigger of `size`, inactive until its links are set.
template <typename T>
T* StorageChild(engine::GameObject* owner, const std::string& name, int layer, const engine::Vector3& size) {
    T* storage = InnerStorageChild<T>(owner, name);
    storage->gameObject()->SetLayer(layer);
    TriggerBox(storage->gameObject(), size);
    return storage;
}

// The buy zone's look: a flat pad of the placement's size.
void BuyPad(engine::GameObject* zone, const Placement& p);
// The building's level-up pad at the placement's `upgrade` spot, when it gives one.
void UpgradePad(Scripts::Building& building, const Placement& p);
// Every level-up the wallet announces reaches the building, which takes its own.
void ListenForLevelUps(Scripts::Building& building);
// The "UNLOCK" marker a `locked` placement shows while the building before it is for sale.
void LockedMarker(Scripts::Building& building, const Placement& p);

// A building's root, inactive until its parts are in, saved under the placement's name, with the
// buy zone the chef pays into.
template <typename T>
T* BuildingRoot(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = p.name;
    go->AddComponent<Scripts::DefaultOpener>();
    auto* building = go->AddComponent<T>();
    building->buildingItem = catalogue.Building(p.catalogueId);
    building->isAvailable = p.available;
    building->isUnlocked = p.unlocked;
    engine::GameObject* buy = engine::GameObject::Create(p.name + "Buy", go->transform());
    // Closed until offered: a marker shows only where no buy zone is open.
    buy->SetActive(p.available);
    TriggerBox(buy, p.size);
    building->dropZone = buy->AddComponent<ZorvStudio::ArcadeIdleSystem::DropZone>();
    BuyPad(buy, p);
    UpgradePad(*building, p);
    LockedMarker(*building, p);
    ListenForLevelUps(*building);
    return building;
}

// The pizza machine: its line, carriers, dough input and pizza output (MachineRecipe.cpp).
void PizzaMachine(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// A worker building a machine sells: a sauce chef beside the line (MachineRecipe.cpp).
void MachineWorker(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// Hands each machine its worker buildings, once all are built.
void LinkMachineWorkers(const LevelLayout& layout, engine::Transform* root);
// Pairs the dough tables with the machines they feed: a level-up of either re-times both.
void LinkUpgradeTimings(const LevelLayout& layout, engine::Transform* root);

// The customer road with its spawner, customers and money pile (RoadRecipe.cpp).
void CustomerRoad(const Placement& p, engine::Transform* parent);
// Points each road at its counter's storages, once all are built.
void LinkRoads(const LevelLayout& layout, engine::Transform* root);

// The café behind its locked door, with its unlocker and customer manager (CafeRecipe.cpp).
void Cafe(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// A zone that hires a worker, with the level's worker manager (WorkerRecipe.cpp).
void WorkerHire(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// Registers the storages the hired staff serve, once all are built.
void LinkHiredStaff(const LevelLayout& layout, engine::Transform* root);

// The zone that opens the staff screen (StaffRecipe.cpp).
void StaffZone(const Placement& p, engine::Transform* parent);
// Makes the level's camera an orthographic follow camera as the placement's view asks, looking at
// the placement's position until its target shows (CameraRecipe.cpp).
void FollowView(engine::Camera& camera, const Placement& p);
// A wall that fades while the camera looks through it (WallRecipe.cpp).
void FadingWall(const Placement& p, engine::Transform* parent);
// A plain wall that stops the chef (WallRecipe.cpp).
void Wall(const Placement& p, engine::Transform* parent);
// The level's one navigation mesh, of every floor and wall placement (WallRecipe.cpp).
bool BuildNavigation(const LevelLayout& layout);

// The border volume between two rooms (CafeRecipe.cpp).
void RoomBorder(const Placement& p, engine::Transform* parent);
// The café's drive-through window: a counter the chef fills from inside (CafeRecipe.cpp).
void CafeWindow(const Placement& p, engine::Transform* parent);
// Wires the café's parts to one another once all are built: tables to the customer manager, the
// work area's storages, the car road's window (CafeRecipe.cpp).
void LinkCafe(const LevelLayout& layout, engine::Transform* root);
// A café table with its seats, bought in its buy zone (CafeTableRecipe.cpp).
void CafeTable(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// The café's party buildings (CafeOfferRecipe.cpp).
void CafePartyBuildings(const LevelCatalogue& catalogue, engine::Transform* parent);
// The receptionist, the party's offer and the VIPs, once every placement stands; the party comes
// after the café's second table (CafeOfferRecipe.cpp).
void LinkCafeOffers(engine::Transform* root);
// The café customer's template (CafeCustomerRecipe.cpp).
engine::Prefab CafeCustomer(const std::string& name);
// The road of cars to the café's window (RoadRecipe.cpp).
void CarRoad(const Placement& p, engine::Transform* parent);
// The motorbike mini game: its manager, mini producer, storage, zones and ride (MotorbikeRecipe.cpp).
void MotorMiniGame(const Placement& p, engine::Transform* parent);

// A money pile that payments land in and the chef walking in takes whole (RoadRecipe.cpp).
ZorvStudio::ArcadeIdleSystem::MoneySpawner* MoneyPile(const std::string& name, const engine::Vector3& at,
                                                      engine::Transform* parent);
// The drink the yard's machine makes, listed in the level's object pool (YardRecipe.cpp).
const engine::Prefab& DrinkItem();
// The drink machine and its customer point with their pile (YardRecipe.cpp).
void DrinkMachine(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// The courier dock: its counter, pile and the van on its route (YardRecipe.cpp).
void CourierDock(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// Grass beyond the yard's floor, drawn and never walked (YardRecipe.cpp).
void Verge(const Placement& p, engine::Transform* parent);
// Registers the dock's counter with the hall workers' area, once all are built (YardRecipe.cpp).
void LinkYard(const LevelLayout& layout, engine::Transform* root);
// The café's drink stand, where seated customers fetch a drink first (CafeDrinksRecipe.cpp).
void CafeDrinks(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent);
// Hands the stands to the café's customer manager, once all are built (CafeDrinksRecipe.cpp).
void LinkCafeDrinks(const LevelLayout& layout, engine::Transform* root);

}  // namespace Game::Content::Prefabs::Parts

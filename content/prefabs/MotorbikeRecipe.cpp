// The motorbike mini game beside the hall: its manager and settings, the mini producer with its
// pile and zone, the input storage the chef feeds, the ride zone, and, out of sight of the hall,
// the ride itself (MotorRideRecipe.cpp: the motorbike, its cameras and the seven scene levels).
// A wall stands in for all of it when the level table is empty. The screens and the links to the
// rest of the level are made in content/ui/MotorbikeScreens.cpp.
#include <memory>
#include <string>

#include "content/prefabs/MotorRideRecipe.h"
#include "content/prefabs/PrefabParts.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/MotorPlayerStorage.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/player/Character.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/MotorMiniGameSo.h"
#include "minigames/motorbike/MotorPizzaProducer.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Where the parts stand from the placement, along its depth: producer at the back, then its zone,
// the storage and the ride zone at the front.
const Vector3 kProducerAt(0.0f, 0.0f, 4.0f);
const Vector3 kProducerZoneAt(0.0f, 0.0f, 2.2f);
const Vector3 kStorageAt(0.0f, 0.0f, 0.0f);
const Vector3 kRideZoneAt(0.0f, 0.0f, -3.0f);
const Vector3 kZoneSize(2.0f, 1.0f, 2.0f);
constexpr float kProducerZoneWait = 1.0f;
constexpr float kRideZoneWait = 1.0f;

const Color kMachine(0.35f, 0.55f, 0.85f, 1.0f);
const Color kPizza(0.92f, 0.45f, 0.2f, 1.0f);
const Color kProducerPad(0.95f, 0.75f, 0.2f, 0.6f);
const Color kStoragePad(0.9f, 0.9f, 0.9f, 0.6f);
const Color kRidePad(0.3f, 0.85f, 0.45f, 0.7f);

// The pizza the pile shows and drops, pooled.
const engine::Prefab& MiniPizza() {
    static const engine::Prefab pizza("MiniPizza", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("MiniPizza", parent);
        auto* item = go->AddComponent<Idle::ResourceItem>();
        item->currency = item->defaultCurrency = CurrencyNamed("pizza");
        Look(go, engine::PrimitiveShape::Cylinder, Vector3::zero, {0.55f, 0.06f, 0.55f}, kPizza);
        // One look for every state of the producer.
        for (int i = 0; i < 3; ++i) item->materials.push_back(std::make_shared<engine::Material>());
        return go;
    });
    return pizza;
}

Idle::SnapZone* Zone(const std::string& name, engine::Transform* parent, const Vector3& at, float wait, Color pad) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    TriggerBox(go, kZoneSize);
    auto* zone = go->AddComponent<Idle::SnapZone>();
    zone->actionStartDuration = wait;
    Look(go, engine::PrimitiveShape::Cube, Vector3::zero, {kZoneSize.x, 0.02f, kZoneSize.z}, pad);
    return zone;
}

Scripts::MotorPizzaProducer* Producer(Scripts::MotorMiniGameManager& manager, engine::Transform* parent) {
    GameObject* go = GameObject::Create("MiniProducer", parent);
    go->transform()->SetLocalPosition(kProducerAt);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 0.6f, 0.0f}, {2.0f, 1.2f, 1.4f}, kMachine);
    auto* producer = go->AddComponent<Scripts::MotorPizzaProducer>();
    producer->motorMiniGameManager = &manager;
    producer->itemTemplate = MiniPizza();
    producer->resourcesStackPoint = GameObject::Create("MiniProducerPile", go->transform())->transform();
    producer->resourcesStackPoint->SetLocalPosition({0.0f, 1.25f, 0.0f});
    producer->speedGroups = {{10, 0.6f}, {100, 2.0f}};
    producer->totalDropDuration = 0.6f;
    return producer;
}

Idle::MotorPlayerStorage* Storage(const Placement& p, engine::Transform* parent) {
    GameObject* holder = GameObject::Create("MotorInputStoragePad", parent);
    holder->transform()->SetLocalPosition(kStorageAt);
    Look(holder, engine::PrimitiveShape::Cube, Vector3::zero, {kZoneSize.x, 0.02f, kZoneSize.z}, kStoragePad);
    auto* storage = StorageChild<Idle::MotorPlayerStorage>(holder, "MotorInputStorage",
                                                           Scripts::Character::kStorageLayer, kZoneSize);
    storage->currency = CurrencyNamed("pizza");
    storage->capacity = p.capacity;
    return storage;
}

}  // namespace

void MotorMiniGame(const Placement& p, engine::Transform* parent) {
    // The level's pool makes the pile's pizzas and the ride's load; it wakes with the level, after this.
    GameObject* pools = ChildNamed(parent, "ObjectPool");
    if (pools)
        if (auto* pool = pools->GetComponent<ZorvStudio::ZObjectPool>()) pool->initObjects.push_back({MiniPizza(), 0});
    GameObject* root = Place(p, parent);
    GameObject* go = GameObject::Create("MotorMiniGameManager", root->transform());
    go->SetActive(false);
    auto* manager = go->AddComponent<Scripts::MotorMiniGameManager>();
    manager->item = std::make_shared<Scripts::MotorMiniGameSo>();

    manager->motorPizzaProducer = Producer(*manager, go->transform());
    manager->pizzaSnapZone =
        Zone("MiniProducerZone", go->transform(), kProducerZoneAt, kProducerZoneWait, kProducerPad);
    Idle::MotorPlayerStorage* storage = Storage(p, go->transform());
    manager->storage = storage;
    manager->jumpPoint = manager->motorPizzaProducer->resourcesStackPoint;
    manager->snapZone = Zone("MotorRideZone", go->transform(), kRideZoneAt, kRideZoneWait, kRidePad);
    manager->snapZone->gameObject()->SetActive(false);

    // Shown while the level is ready, and while it still waits for pizzas.
    GameObject* ready = GameObject::Create("MotorReadySign", go->transform());
    Look(ready, engine::PrimitiveShape::Cylinder, kRideZoneAt + Vector3(0.0f, 1.6f, 0.0f), {0.7f, 0.08f, 0.7f},
         kRidePad);
    GameObject* unready = GameObject::Create("MotorUnreadySign", go->transform());
    Look(unready, engine::PrimitiveShape::Cylinder, kStorageAt + Vector3(0.0f, 1.6f, 0.0f), {0.7f, 0.08f, 0.7f},
         kStoragePad);
    manager->readyObjects = {ready};
    manager->unreadyObjects = {unready};
    GameObject* noPizzas = GameObject::Create("MotorStorageHint", go->transform());
    Look(noPizzas, engine::PrimitiveShape::Sphere, kStorageAt + Vector3(0.0f, 2.2f, 0.0f), {0.4f, 0.4f, 0.4f}, kPizza);
    noPizzas->SetActive(false);
    manager->storageShowObject = noPizzas;

    MotorRide(p, *manager, go->transform(), pools);

    GameObject* wall = GameObject::Create("MotorTempWall", root->transform());
    Look(wall, engine::PrimitiveShape::Cube, {0.0f, 1.25f, 0.0f}, {3.0f, 2.5f, 0.5f}, Color(0.6f, 0.55f, 0.5f, 1.0f));
    wall->SetActive(false);
    manager->tempWall = wall;

    storage->inAirItemAdded.Attach(manager, &Scripts::MotorMiniGameManager::InAirItemAdd);
    storage->onAddItem.Attach(manager, &Scripts::MotorMiniGameManager::OnStorageItemAdd);
    manager->snapZone->onZoneWaitComplete.Attach(manager, &Scripts::MotorMiniGameManager::OnZoneComplete);
    storage->gameObject()->SetActive(true);
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts

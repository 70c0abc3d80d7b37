#include "content/prefabs/Prefabs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Renderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/DefaultOpener.h"
#include "game/buildings/Producer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/storages/CheckoutInputStorage.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/DropZone.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/carrying/money/MoneyMagnet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/Character.h"
#include "game/characters/GameAreaLevelReference.h"
#include "game/characters/PlayerBrain.h"
#include "game/characters/PlayerRefs.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Content::Prefabs {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;

std::shared_ptr<Idle::Currency> CurrencyNamed(const std::string& id) {
    if (auto* refs = engine::FindObjectOfType<Idle::IdleReferences>())
        for (const auto& currency : refs->currencies)
            if (currency && currency->id == id) return currency;
    return nullptr;
}

// What the picture draws of a recipe: a coloured primitive under the object.
void Look(engine::GameObject* owner, engine::PrimitiveShape shape, engine::Vector3 at, engine::Vector3 scale,
          engine::Color color) {
    engine::GameObject* look = engine::GameObject::Create(owner->name() + "Look", owner->transform());
    look->transform()->SetLocalPosition(at);
    look->transform()->SetLocalScale(scale);
    look->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(shape);
    look->AddComponent<engine::MeshRenderer>()->color = color;
}

// A trigger box of the placement's size on the given layer, for zones and storages.
void TriggerBox(engine::GameObject* go, const engine::Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

engine::GameObject* Place(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(p.name, parent);
    go->transform()->SetPosition(p.position);
    go->transform()->SetEulerAngles(engine::Vector3(p.pitch, p.rotation, 0.0f));
    return go;
}

void Camera(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
}

// A slab whose top is at the placement's height; walking and the navigation mesh stand on it.
void Floor(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->transform()->SetPosition(p.position - engine::Vector3(0.0f, p.size.y * 0.5f, 0.0f));
    go->AddComponent<engine::BoxCollider>()->SetSize(p.size);
    Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, p.size, engine::Color(0.93f, 0.86f, 0.72f, 1.0f));
    // The hires and customers walk the floor's top.
    const engine::Vector3 centre = go->transform()->position();
    if (!engine::NavMesh::Build({engine::NavMeshBuildSource::Box(centre, p.size)}))
        engine::Log::Error("Level1: the navigation mesh of \"" + p.name + "\" could not be built");
}

// The movement stick on its own canvas, bottom left, 400 px square; the input manager reads it.
engine::Joystick* MovementStick() {
    // A root of its own: the interface lays out canvases from the screen down.
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("JoystickCanvas");
    canvas->SetLayer(5);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    engine::GameObject* area = engine::GameObject::CreateWith<engine::RectTransform>(
        std::string(Scripts::Managers::InputManager::kJoystickName), canvas->transform());
    area->SetLayer(5);
    auto* rect = static_cast<engine::RectTransform*>(area->transform());
    rect->SetAnchorMin(engine::Vector2::zero);
    rect->SetAnchorMax(engine::Vector2::zero);
    rect->SetPivot(engine::Vector2::zero);
    rect->SetSizeDelta({400, 400});
    rect->SetAnchoredPosition({100, 100});
    area->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    return area->AddComponent<engine::Joystick>();
}

// The chef: body, collider, character, brain, its carried stack and the references hub the level
// hands to everyone who looks for the player.
void Player(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    using namespace Scripts;
    namespace Idle = ZorvStudio::ArcadeIdleSystem;
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    go->transform()->SetPosition(p.position + engine::Vector3(0.0f, 0.52f, 0.0f));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    auto* collider = go->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(0.4f);
    collider->SetHeight(1.0f);
    Look(go, engine::PrimitiveShape::Capsule, engine::Vector3::zero, {0.8f, 0.5f, 0.8f}, engine::Color::white);
    Look(go, engine::PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f}, {0.5f, 0.15f, 0.5f}, engine::Color::white);  // the hat
    auto* character = go->AddComponent<Character>();
    character->SetCharacterType(Character::CharacterType::Player);
    auto* brain = go->AddComponent<PlayerBrain>();
    brain->characterItem = catalogue.player;
    brain->_character = character;
    brain->collider = collider;

    engine::GameObject* stackObject = engine::GameObject::Create("PlayerStack", go->transform());
    auto* stack = stackObject->AddComponent<Idle::IdleStack>();
    stack->isPlayer = true;
    stack->characterItem = catalogue.player;
    stack->character = character;
    stack->economyCurrency = Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
    stack->collectibleCurrencies = {Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money),
                                    CurrencyNamed("dough"), CurrencyNamed("pizza")};
    stack->firstStackTransform = engine::GameObject::Create("StackPoint", stackObject->transform())->transform();
    stack->groupObject = engine::GameObject::Create("StackGroup", stackObject->transform());

    engine::GameObject* refsObject = engine::GameObject::Create("PlayerRefs", parent);
    refsObject->SetActive(false);
    auto* refs = refsObject->AddComponent<PlayerRefs>();
    refs->playerBrain = brain;
    refs->playerCharacter = character;
    refs->playerTransform = go->transform();
    refs->moneyPoint = engine::GameObject::Create("MoneyPoint", go->transform())->transform();
    auto area = std::make_shared<GameAreaLevelReference>();
    area->gameAreaLevel = Idle::GameAreaLevel::Pizza;
    area->teleportPoint = engine::GameObject::Create("PlayerStart", parent)->transform();
    area->teleportPoint->SetPosition(go->transform()->position());
    area->playerItem = catalogue.player;
    area->idleStack = stack;
    refs->areaRefList.push_back(area);
    brain->playerRefs = refs;
    brain->stacker = stack;
    character->SetIdleStack(stack);
    if (auto* level = parent->gameObject()->GetComponent<Managers::Level>()) level->playerRefs = refs;

    // Loose notes within the chef's reach fly to the money point and are credited on arrival.
    engine::GameObject* magnetObject = engine::GameObject::Create("MoneyMagnet", go->transform());
    auto* reach = magnetObject->AddComponent<engine::SphereCollider>();
    reach->SetRadius(catalogue.player->collectRadius);
    reach->SetIsTrigger(true);
    auto* magnet = magnetObject->AddComponent<Idle::MoneyMagnet>();
    magnet->moneyPoint = refs->moneyPoint;
    Idle::MoneyMagnet::CurrencyTweenGroup notes;
    notes.currency = stack->economyCurrency;
    notes.canCollect = true;
    notes.duration = 0.25f;
    notes.myTweenType = Idle::MoneyMagnet::MyTweenType::Move;
    magnet->currencyTweenGroup = {notes};

    engine::Joystick* stick = MovementStick();
    if (auto* input = Managers::InputManager::Instance()) input->joystick = stick;
    go->SetActive(true);
    refsObject->SetActive(true);
}

// The placement's money split over `count` notes (the first ones take the remainder), in rows.
void MoneyPile(const Placement& p, engine::Transform* parent) {
    namespace Idle = ZorvStudio::ArcadeIdleSystem;
    engine::GameObject* go = Place(p, parent);
    const int count = std::max(1, p.count);
    const auto money = Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
    constexpr int kPerRow = 4;
    constexpr float kSpacing = 0.5f;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* note = engine::GameObject::Create("Note", go->transform());
        note->SetLayer(Idle::MoneyMagnet::kPickupLayer);
        note->transform()->SetLocalPosition(
            engine::Vector3((i % kPerRow) * kSpacing, 0.1f + 0.1f * (i / (kPerRow * 2)), ((i / kPerRow) % 2) * kSpacing));
        auto* item = note->AddComponent<Idle::SimpleItem>();
        item->currency = money;
        item->value = p.amount / count + (i < p.amount % count ? 1 : 0);
        auto* box = note->AddComponent<engine::BoxCollider>();
        box->SetSize({0.4f, 0.1f, 0.25f});
        box->SetIsTrigger(true);
        item->collider = box;
        Look(note, engine::PrimitiveShape::Cube, engine::Vector3::zero, {0.4f, 0.08f, 0.25f}, engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
    }
}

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
    engine::GameObject* buy = engine::GameObject::Create(p.name + "Buy", go->transform());
    TriggerBox(buy, p.size);
    building->dropZone = buy->AddComponent<Idle::DropZone>();
    Look(buy, engine::PrimitiveShape::Cube, engine::Vector3::zero, {p.size.x, 0.02f, p.size.z}, engine::Color(0.2f, 0.6f, 1.0f, 0.6f));
    return building;
}

// A table that makes dough once bought: its buy zone, the producer and the output the chef
// collects from. The record's save key is the placement's name.
void DoughTable(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* producer = BuildingRoot<Scripts::Producer>(p, catalogue, parent);
    engine::GameObject* go = producer->gameObject();
    producer->buildingItem->produceItem.yieldResource = DoughItem();
    producer->itemTemplate = DoughItem();
    producer->resourcesSpawnPoint = engine::GameObject::Create(p.name + "Spawn", go->transform())->transform();

    engine::GameObject* output = engine::GameObject::Create(p.name + "Output", go->transform());
    output->SetLayer(Scripts::Character::kOutputStorageLayer);
    output->SetActive(false);
    auto* storage = output->AddComponent<Idle::OutputStorage>();
    storage->currency = CurrencyNamed("dough");
    storage->capacity = p.capacity;
    storage->workerPoint = engine::GameObject::Create(p.name + "WorkerPoint", output->transform())->transform();
    TriggerBox(output, p.size);
    output->SetActive(true);
    // The table itself, shown once bought.
    engine::GameObject* table = engine::GameObject::Create(p.name + "Table", go->transform());
    Look(table, engine::PrimitiveShape::Cube, {0.0f, 0.45f, p.size.z * 0.5f + 0.3f}, {p.size.x, 0.9f, 0.6f},
         engine::Color(0.6f, 0.4f, 0.25f, 1.0f));
    producer->buildingObjects.push_back({{table}, {}});
    producer->outputStorage = storage;
    go->SetActive(true);
}

// A storage child on the given layer with a trigger of `size`, inactive until its links are set.
template <typename T>
T* StorageChild(engine::GameObject* owner, const std::string& name, int layer, const engine::Vector3& size) {
    engine::GameObject* go = engine::GameObject::Create(name, owner->transform());
    go->SetLayer(layer);
    go->SetActive(false);
    auto* storage = go->AddComponent<T>();
    storage->workerPoint = engine::GameObject::Create(name + "Point", go->transform())->transform();
    TriggerBox(go, size);
    return storage;
}

// The counter: pizzas and drinks dropped on it go to its shelves, and customers take them from
// its other side. Bought through its buy zone once offered.
void Checkout(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();

    engine::GameObject* open = engine::GameObject::Create(p.name + "Open", go->transform());
    const auto pizza = CurrencyNamed("pizza"), drink = CurrencyNamed("drink");
    auto* pizzas = StorageChild<Idle::InputStorage>(open, p.name + "Pizzas", Scripts::Character::kStorageLayer, p.size);
    pizzas->currency = pizza;
    pizzas->capacity = p.capacity;
    auto* drinks = StorageChild<Idle::InputStorage>(open, p.name + "Drinks", Scripts::Character::kStorageLayer, p.size);
    drinks->currency = drink;
    drinks->capacity = p.capacity;
    auto* side = StorageChild<Idle::CheckoutOutputStorage>(open, p.name + "CustomerSide", Scripts::Character::kOutputStorageLayer, p.size);
    side->pizzaStorage = pizzas;
    side->drinkStorage = drinks;
    side->capacity = p.capacity;
    auto* counter = StorageChild<Idle::CheckoutInputStorage>(open, p.name + "Counter", Scripts::Character::kStorageLayer, p.size);
    counter->pizzaStorage = pizzas;
    counter->drinkStorage = drinks;
    counter->checkoutOutputStorage = side;
    counter->checkoutCurrencies = {pizza, drink};
    counter->capacity = p.capacity;
    for (Idle::Storage* storage : std::initializer_list<Idle::Storage*>{pizzas, drinks, side, counter})
        storage->gameObject()->SetActive(true);
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {p.size.x, 1.0f, 0.8f}, engine::Color(0.85f, 0.3f, 0.25f, 1.0f));
    building->buildingObjects.push_back({{open}, {}});
    go->SetActive(true);
}

// Recipes still to come: the level data already places them.
constexpr std::array<std::string_view, 1> kPending = {"PizzaMachine"};

}  // namespace

const engine::Prefab& DoughItem() {
    static const engine::Prefab dough("Dough", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Dough", parent);
        go->AddComponent<Idle::ResourceItem>()->currency = CurrencyNamed("dough");
        Look(go, engine::PrimitiveShape::Sphere, engine::Vector3::zero, {0.45f, 0.2f, 0.45f}, engine::Color(0.98f, 0.93f, 0.8f, 1.0f));
        return go;
    });
    return dough;
}

void ObjectPool(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("ObjectPool", parent);
    go->SetActive(false);
    go->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{DoughItem(), 0}});
    go->SetActive(true);
}

void LinkNextBuildings(const LevelLayout& layout, engine::Transform* root) {
    auto building = [root](const std::string& name) -> Scripts::Building* {
        for (int i = 0; i < root->childCount(); ++i)
            if (engine::Transform* child = root->GetChild(i); child->gameObject()->name() == name)
                return child->gameObject()->GetComponent<Scripts::Building>();
        return nullptr;
    };
    for (const Placement& p : layout.placements) {
        Scripts::Building* from = building(p.name);
        if (!from) continue;
        for (const std::string& next : p.next)
            if (Scripts::Building* to = building(next)) from->nextBuildings.emplace_back(to);
    }
}

bool Known(const std::string& prefab) {
    if (prefab == "Camera" || prefab == "Floor" || prefab == "Player" || prefab == "MoneyPile" ||
        prefab == "DoughTable" || prefab == "Checkout")
        return true;
    for (std::string_view pending : kPending)
        if (prefab == pending) return true;
    return false;
}

bool Build(const Placement& placement, const LevelCatalogue& catalogue, engine::Transform* parent) {
    if (placement.prefab == "DoughTable") {
        DoughTable(placement, catalogue, parent);
        return true;
    }
    if (placement.prefab == "Checkout") {
        Checkout(placement, catalogue, parent);
        return true;
    }
    if (placement.prefab == "MoneyPile") {
        MoneyPile(placement, parent);
        return true;
    }
    if (placement.prefab == "Player") {
        Player(placement, catalogue, parent);
        return true;
    }
    if (placement.prefab == "Camera") {
        Camera(placement, parent);
        return true;
    }
    if (placement.prefab == "Floor") {
        Floor(placement, parent);
        return true;
    }
    return false;
}

}  // namespace Game::Content::Prefabs

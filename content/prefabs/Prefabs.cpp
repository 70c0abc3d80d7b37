#include "content/prefabs/Prefabs.h"

#include "content/models/ModelLibrary.h"
#include "content/prefabs/CreativeRecipe.h"
#include "content/prefabs/DailyCalendarRecipe.h"
#include "content/prefabs/DebugRecipe.h"
#include "content/prefabs/OfferRecipe.h"
#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/RewardRecipe.h"
#include "content/ui/GainRise.h"
#include "content/ui/WorldLabels.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/DefaultOpener.h"
#include "game/buildings/Producer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/CurrencyMagnet.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/money/MoneyMagnet.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/CheckoutInputStorage.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/DropZone.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/GameAreaLevelReference.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Content::Prefabs {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using namespace Parts;

void Camera(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    if (p.view) FollowView(*camera, p);
}

// A slab whose top is at the placement's height; walking and the navigation mesh stand on it.
void Floor(const Placement& p, engine::Transform* parent,
           engine::Color color = engine::Color(0.93f, 0.86f, 0.72f, 1.0f)) {
    engine::GameObject* go = Place(p, parent);
    go->transform()->SetPosition(p.position - engine::Vector3(0.0f, p.size.y * 0.5f, 0.0f));
    go->AddComponent<engine::BoxCollider>()->SetSize(p.size);
    Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, p.size, color);
    // The hires and customers walk the floors' tops: one mesh of every floor and wall, baked once
    // all are placed (BuildNavigation).
}

// The movement stick on its own canvas, bottom left, 400 px square; the input manager reads it.
// One for the game: a level built again takes the stick already there.
engine::Joystick* MovementStick() {
    for (engine::Joystick* kept : engine::FindObjectsOfType<engine::Joystick>(true))
        if (kept->gameObject()->name() == Scripts::Managers::InputManager::kJoystickName &&
            !kept->gameObject()->destroyRequested())
            return kept;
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
    if (auto* layers = Managers::LayerManager::Instance(); layers && layers->GetPlayerIndex() >= 0)
        go->SetLayer(layers->GetPlayerIndex());
    go->transform()->SetPosition(p.position + engine::Vector3(0.0f, 0.52f, 0.0f));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    auto* collider = go->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(0.4f);
    collider->SetHeight(1.0f);
    // Walks on the floor it is placed on: brushing a worker or a customer never lifts it onto them.
    go->AddComponent<engine::CharacterMotor>()->SetFloorHeight(go->transform()->position().y);
    // The looks hang under a model object, which the belt's ride lifts.
    engine::GameObject* model = engine::GameObject::Create("PlayerModel", go->transform());
    Look(model, engine::PrimitiveShape::Capsule, engine::Vector3::zero, {0.8f, 0.5f, 0.8f}, engine::Color::white);
    Look(model, engine::PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f}, {0.5f, 0.15f, 0.5f},
         engine::Color::white);  // the hat
    auto* character = go->AddComponent<Character>();
    character->SetCharacterType(Character::CharacterType::Player);
    auto* brain = go->AddComponent<PlayerBrain>();
    brain->characterItem = catalogue.player;
    brain->_character = character;
    brain->collider = collider;
    brain->parentTransform = model->transform();

    engine::GameObject* stackObject = engine::GameObject::Create("PlayerStack", go->transform());
    // Carried in the arms, in front of the chef.
    stackObject->transform()->SetLocalPosition({0.0f, -0.1f, 0.55f});
    // The stack's pick-up sound, its pitch rising as the stack grows.
    auto* stackSound = stackObject->AddComponent<engine::AudioSource>();
    stackSound->SetPlayOnAwake(false);
    stackSound->SetClip(engine::AudioClip::Create("stack", 0.07f));
    auto* stack = stackObject->AddComponent<Idle::IdleStack>();
    stack->isPlayer = true;
    stack->characterItem = catalogue.player;
    stack->character = character;
    stack->economyCurrency = Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
    // The pizza comes second: the tutorial's last step waits for the first pizza picked up.
    stack->collectibleCurrencies = {Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money),
                                    CurrencyNamed("pizza"), CurrencyNamed("dough")};
    stack->firstStackTransform = engine::GameObject::Create("StackPoint", stackObject->transform())->transform();
    stack->groupObject = engine::GameObject::Create("StackGroup", stackObject->transform());
    Models::WorldLabels::MaxSign(*stack);
    go->AddComponent<Models::GainRise>();

    engine::GameObject* refsObject = engine::GameObject::Create("PlayerRefs", parent);
    refsObject->SetActive(false);
    auto* refs = refsObject->AddComponent<PlayerRefs>();
    refs->playerBrain = brain;
    refs->playerCharacter = character;
    refs->playerTransform = go->transform();
    refs->moneyPoint = engine::GameObject::Create("MoneyPoint", go->transform())->transform();
    // Notes jump onto the chef and are counted where they land.
    refs->moneyCollectType = Idle::MoneyCollectType::Jump;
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
    // A body of its own: a bodiless trigger would count as the chef's, so the chef would trade
    // with storages as far off as this reach.
    magnetObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* magnet = magnetObject->AddComponent<Idle::MoneyMagnet>();
    magnet->moneyPoint = refs->moneyPoint;
    Idle::MoneyMagnet::CurrencyTweenGroup notes;
    notes.currency = stack->economyCurrency;
    notes.canCollect = true;
    notes.duration = 0.25f;
    notes.myTweenType = Idle::MoneyMagnet::MyTweenType::Move;
    magnet->currencyTweenGroup = {notes};

    // Money items the chef walks over, or takes out of money outputs, are credited one by one.
    engine::GameObject* currencyObject = engine::GameObject::Create("CurrencyMagnet", go->transform());
    auto* currencyReach = currencyObject->AddComponent<engine::SphereCollider>();
    currencyReach->SetIsTrigger(true);
    // Its body from the first physics step on, before the magnet's start would add one.
    currencyObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* currencyMagnet = currencyObject->AddComponent<Idle::CurrencyMagnet>();
    currencyMagnet->playerItem2 = catalogue.player;
    currencyMagnet->collider = currencyReach;
    currencyMagnet->moneyParent = refs->moneyPoint;
    currencyMagnet->collectibleCurrencies = {stack->economyCurrency};

    engine::Joystick* stick = MovementStick();
    if (auto* input = Managers::InputManager::Instance()) input->joystick = stick;
    go->SetActive(true);
    refsObject->SetActive(true);
}

// One money note the magnet picks up, worth `value`.
engine::GameObject* MoneyNote(const std::string& name, engine::Transform* parent, int value) {
    namespace Idle = ZorvStudio::ArcadeIdleSystem;
    engine::GameObject* note = engine::GameObject::Create(name, parent);
    note->SetLayer(Idle::MoneyMagnet::kPickupLayer);
    auto* item = note->AddComponent<Idle::SimpleItem>();
    item->currency = Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
    item->value = value;
    auto* box = note->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, 0.1f, 0.25f});
    box->SetIsTrigger(true);
    item->collider = box;
    Look(note, engine::PrimitiveShape::Cube, engine::Vector3::zero, {0.4f, 0.08f, 0.25f},
         engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
    return note;
}

// The starting pile: `count` notes that fly to the chef the first time it walks in, worth the
// placement's `amount` in all, once per save.
void StartPile(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(p.size);
    box->SetIsTrigger(true);
    auto* launcher = go->AddComponent<Idle::MoneyLauncher>();
    launcher->amount = std::max(1, p.count);
    launcher->totalMoneyValue = p.amount;
    launcher->myCol = box;
    constexpr int kPerRow = 4;
    constexpr float kSpacing = 0.5f;
    for (int i = 0; i < launcher->amount; ++i) {
        engine::GameObject* note = engine::GameObject::Create("Note", go->transform());
        note->transform()->SetLocalPosition(engine::Vector3(
            (i % kPerRow - 1.5f) * kSpacing, 0.1f + 0.1f * (i / (kPerRow * 2)), ((i / kPerRow) % 2 - 0.5f) * kSpacing));
        Look(note, engine::PrimitiveShape::Cube, engine::Vector3::zero, {0.4f, 0.08f, 0.25f},
             engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
        launcher->slots.emplace_back(note->transform());
    }
    go->SetActive(true);
}

// A collected note goes back to the pickups' pool under its currency's entry.
const engine::Prefab& PooledNote() {
    static const engine::Prefab note("MoneyNote",
                                     [](engine::Transform* parent) { return MoneyNote("MoneyNote", parent, 0); });
    return note;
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

// The counter: pizzas and drinks dropped on it go to its shelves, and customers take them from
// the shelves. Bought through its buy zone once offered. Only the counter has a trigger: a chef's
// wait fires once per stay, so a shelf or the customer side under the chef's feet could take that
// one firing and leave the stack undropped (the side keeps listing the last pizza once a customer
// took it from the shelf).
void Checkout(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();

    engine::GameObject* open = engine::GameObject::Create(p.name + "Open", go->transform());
    const auto pizza = CurrencyNamed("pizza"), drink = CurrencyNamed("drink");
    auto* pizzas = InnerStorageChild<Idle::InputStorage>(open, p.name + "Pizzas");
    pizzas->currency = pizza;
    pizzas->capacity = p.capacity;
    auto* drinks = InnerStorageChild<Idle::InputStorage>(open, p.name + "Drinks");
    drinks->currency = drink;
    drinks->capacity = p.capacity;
    auto* side = InnerStorageChild<Idle::CheckoutOutputStorage>(open, p.name + "CustomerSide");
    side->pizzaStorage = pizzas;
    side->drinkStorage = drinks;
    side->capacity = p.capacity;
    auto* counter =
        StorageChild<Idle::CheckoutInputStorage>(open, p.name + "Counter", Scripts::Character::kStorageLayer, p.size);
    counter->pizzaStorage = pizzas;
    counter->drinkStorage = drinks;
    counter->checkoutOutputStorage = side;
    counter->checkoutCurrencies = {pizza, drink};
    counter->capacity = p.capacity;
    for (Idle::Storage* storage : std::initializer_list<Idle::Storage*>{pizzas, drinks, side, counter})
        storage->gameObject()->SetActive(true);
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {p.size.x, 1.0f, 0.8f},
         engine::Color(0.85f, 0.3f, 0.25f, 1.0f));
    building->buildingObjects.push_back({{open}, {}});
    go->SetActive(true);
}

}  // namespace

const engine::Prefab& DoughItem() {
    static const engine::Prefab dough("Dough", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Dough", parent);
        auto* item = go->AddComponent<Idle::ResourceItem>();
        item->currency = item->defaultCurrency = CurrencyNamed("dough");
        // A dough is worth a coin and each awake station adds one; a reused dough starts from a coin too.
        item->isPizza = true;
        item->value = item->defaultValue = 1;
        auto folder = [go](const char* name) {
            engine::GameObject* f = engine::GameObject::Create(name, go->transform());
            return f;
        };
        engine::GameObject* raw = folder("Unbaked");
        Look(raw, engine::PrimitiveShape::Sphere, engine::Vector3::zero, {0.45f, 0.2f, 0.45f},
             engine::Color(0.98f, 0.93f, 0.8f, 1.0f));
        engine::GameObject* baked = folder("Baked");
        Look(baked, engine::PrimitiveShape::Cylinder, engine::Vector3::zero, {0.55f, 0.06f, 0.55f},
             engine::Color(0.92f, 0.45f, 0.2f, 1.0f));
        baked->SetActive(false);
        engine::GameObject* box = folder("Box");
        Look(box, engine::PrimitiveShape::Cube, engine::Vector3::zero, {0.6f, 0.12f, 0.6f},
             engine::Color(0.75f, 0.6f, 0.4f, 1.0f));
        box->SetActive(false);
        item->unbakedFolder = raw;
        item->bakedFolder = baked;
        item->pizzaBoxes = {box};
        Models::ModelLibrary::Shared().Dress("Dough", go);
        return go;
    });
    return dough;
}

const engine::Prefab& CustomerNote() {
    static const engine::Prefab note("CustomerNote", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("CustomerNote", parent);
        Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, {0.4f, 0.08f, 0.25f},
             engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
        Models::ModelLibrary::Shared().Dress("CustomerNote", go);
        return go;
    });
    return note;
}

namespace {
// Copies made while the level loads, so a pile or a line reaching a new height takes copies
// already made rather than building one mid-frame:
// - the notes the level's piles and their flights hold at once in a busy round (a road pile left
//   for a few customers' payments peaks near 120);
// - the doughs and the pizzas they become, on tables, belts, counters, stacks, plates and in
//   customers' hands, which the whole level's play takes some six minutes to reach (about 35).
constexpr int kNotesAhead = 128;
constexpr int kDoughsAhead = 40;
void CopiesAhead(ZorvStudio::ZObjectPool& pool) {
    for (ZorvStudio::InitObject& init : pool.initObjects) {
        if (init.gObject.id() == CustomerNote().id()) init.time = std::max(init.time, kNotesAhead);
        if (init.gObject.id() == DoughItem().id()) init.time = std::max(init.time, kDoughsAhead);
    }
}
}  // namespace

void ObjectPool(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("ObjectPool", parent);
    go->SetActive(false);
    // Both pools belong to the level and go with it.
    go
        ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{
            {DoughItem(), 0}, {CustomerNote(), 0}, {GoldPizzaItem(), 0}, {DrinkItem(), 0}})
        ->dontDestroy = false;
    CopiesAhead(*go->GetComponent<ZorvStudio::ZObjectPool>());
    go->SetActive(true);

    engine::GameObject* pickups = engine::GameObject::Create(std::string(ZorvStudio::MyPooling::kObjectName), parent);
    pickups->SetActive(false);
    ZorvStudio::MyPooling::PoolItems notes;
    notes.currency = "money";
    notes.simpleItem = PooledNote();
    pickups->AddComponent<ZorvStudio::MyPooling>(std::vector<ZorvStudio::MyPooling::PoolItems>{std::move(notes)})
        ->dontDestroy = false;
    pickups->SetActive(true);
}

void LinkNextBuildings(const LevelLayout& layout, engine::Transform* root) {
    auto building = [root](const std::string& name) -> Scripts::Building* {
        engine::GameObject* go = ChildNamed(root, name);
        return go ? go->GetComponent<Scripts::Building>() : nullptr;
    };
    for (const Placement& p : layout.placements) {
        Scripts::Building* from = building(p.name);
        if (!from) continue;
        for (const std::string& next : p.next)
            if (Scripts::Building* to = building(next)) from->nextBuildings.emplace_back(to);
    }
    LinkMachineWorkers(layout, root);
    LinkUpgradeTimings(layout, root);
    LinkRoads(layout, root);
    LinkHiredStaff(layout, root);
    LinkCafe(layout, root);
    LinkYard(layout, root);
    LinkCafeDrinks(layout, root);
    BuildNavigation(layout);
}

void VisibilityCheck(engine::Transform* root) {
    auto* level = root->gameObject()->GetComponent<Scripts::Managers::Level>();
    auto* refs = level ? dynamic_cast<Scripts::PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (!level || !refs) return;
    // The check projects the chef through the level's camera.
    if (!refs->mainCam)
        for (engine::Camera* camera : root->gameObject()->GetComponentsInChildren<engine::Camera>(true))
            if (camera->gameObject()->CompareTag("MainCamera")) refs->mainCam = camera;
    engine::GameObject* go = engine::GameObject::Create("RaycastController", root);
    go->SetActive(false);
    auto* check = go->AddComponent<Scripts::RaycastController>();
    engine::GameObject* sample = engine::GameObject::CreateWith<engine::RectTransform>("ProbeSample", go->transform());
    sample->SetActive(false);
    auto* rect = static_cast<engine::RectTransform*>(sample->transform());
    rect->SetSizeDelta({2.0f, 2.0f});
    check->sample = rect;
    level->raycastController = check;
    go->SetActive(true);
}

namespace {

using Recipe = void (*)(const Placement&, const LevelCatalogue&, engine::Transform*);

// Every recipe by the prefab name the layout gives.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"Camera", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Camera(p, parent); }},
        {"Floor", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Floor(p, parent); }},
        {"Player", &Player},
        {"MoneyLauncher",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { StartPile(p, parent); }},
        {"DoughTable", &DoughTable},
        {"Checkout", &Checkout},
        {"PizzaMachine", &PizzaMachine},
        {"MachineWorker", &MachineWorker},
        {"WorkerHire", &WorkerHire},
        {"Cafe", &Cafe},
        {"CustomerRoad",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { CustomerRoad(p, parent); }},
        {"StaffZone",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { StaffZone(p, parent); }},
        {"FadingWall",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { FadingWall(p, parent); }},
        // The café.
        {"Wall", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Wall(p, parent); }},
        // The café's floor is its own, without the hall's tiles; the yard outside is paved.
        {"CafeFloor", [](const Placement& p, const LevelCatalogue&,
                         engine::Transform* parent) { Floor(p, parent, engine::Color(0.82f, 0.62f, 0.5f, 1.0f)); }},
        {"YardFloor", [](const Placement& p, const LevelCatalogue&,
                         engine::Transform* parent) { Floor(p, parent, engine::Color(0.6f, 0.6f, 0.62f, 1.0f)); }},
        {"RoomBorder",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { RoomBorder(p, parent); }},
        {"CafeTable", &CafeTable},
        {"CafeWindow",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { CafeWindow(p, parent); }},
        {"CarRoad", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { CarRoad(p, parent); }},
        {"Rewards", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Rewards(p, parent); }},
        {"InGameHack",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { InGameHack(p, parent); }},
        {"DailyCalendar",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { DailyCalendar(p, parent); }},
        // The world offers, after the reward manager they register with.
        {"GoldPizza",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { GoldPizza(p, parent); }},
        {"MoneyBag", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { MoneyBag(p, parent); }},
        {"SuperWorker",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { SuperWorker(p, parent); }},
        {"Vehicle",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { VehicleOffer(p, parent); }},
        {"MotorMiniGame",
         [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { MotorMiniGame(p, parent); }},
        // The drink yard and the café's drinks.
        {"DrinkMachine", &DrinkMachine},
        {"CourierDock", &CourierDock},
        {"CafeDrinks", &CafeDrinks},
        {"Verge", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Verge(p, parent); }},
        // The recording set, placed only in a copy of the level data.
        {"Creative", [](const Placement& p, const LevelCatalogue&, engine::Transform* parent) { Creative(p, parent); }},
    };
    return recipes;
}

}  // namespace

bool Known(const std::string& prefab) { return Recipes().contains(prefab); }

bool Build(const Placement& placement, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto it = Recipes().find(placement.prefab);
    if (it == Recipes().end()) return false;
    it->second(placement, catalogue, parent);
    if (engine::GameObject* built = ChildNamed(parent, placement.name))
        Models::ModelLibrary::Shared().Dress(placement.prefab, built);
    return true;
}

}  // namespace Game::Content::Prefabs

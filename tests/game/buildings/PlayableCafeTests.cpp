// The café played headless: (a) three real customers at a table are handed six pizzas, eat two
// each and pay pooled money; (b) the player buys the café in its buy zone, and a new engine on the
// same folder finds it open.
#include <algorithm>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/splines/SplineFollower.h"
#include "framework/core/events/SettingsRegistry.h"
#include "framework/core/events/VoidEventListener.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/cafe/CafeCarCustomerController.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/IdleDoor.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/saved/PersistManager.h"

#include "CafeTestSupport.h"

namespace building_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::PointRandomizer;
using ZorvStudio::ArcadeIdleSystem::SimpleItem;

// Body of the customer prefab: agent, animator, movement and brain share one object, and the brain
// and movement point at the same agent. The agent starts disabled, and its avoidance is off, so
// customers at neighbouring seats don't steer around each other.
engine::GameObject* MakeCafeCustomer(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Customer", parent);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    agent->SetRadius(0.08f);
    agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    auto* anim = go->AddComponent<CustomerAnimator>();
    anim->animator = go->AddComponent<engine::Animator>();
    auto* movement = go->AddComponent<CustomerMovement>();
    movement->agent = agent;
    auto* brain = go->AddComponent<RoomCustomerBrain>();
    brain->customerMovement = movement;
    brain->customerAnimator = anim;
    brain->agent = agent;
    return go;
}

// A level without its start-up (music, menus).
class QuietLevel : public Managers::Level {
public:
    void Start() override {}
};

// (a) "café table" with the characters' real customers.
class PlayableCafeTable : public BuildingTest {
protected:
    engine::Prefab customerPrefab{"Customer", [](engine::Transform* parent) { return MakeCafeCustomer(parent); }};
    engine::Prefab pickupTemplate = PickupTemplate(money);
};

// The set-up runs in order: settings, layers and navigation first, then the level with its
// customer manager, the money pool, the table and last the customers. The desk seats the
// customers, the chair group reports when all have eaten, and the plates' pooled values turn into
// pickups after a pause.
TEST_F(PlayableCafeTable, ThreeCustomersEatTwoPizzasEachAndPayPooledMoney) {
    MakeWallet();
    auto* onboarding = engine::GameObject::Create("Onboarding")->AddComponent<FakeOnboarding>();
    engine->GetSubsystem<CarryingSeams>().onboarding = onboarding;
    engine->GetSubsystem<BuildingSeams>().onboarding = onboarding;
    ZorvStudio::SettingsRegistry::Current()->Register("LevelSettings", std::make_shared<Managers::LevelSettings>());
    engine::GameObject* layers = engine::GameObject::Create("LayerManager");
    layers->SetActive(false);
    layers->AddComponent<Managers::LayerManager>()->myLayers = {{"Player"}, {"Worker"}, {"Motor"}};
    layers->SetActive(true);
    // The box is 0.2 high around y = -0.1, so its top lies at y = 0, the height of the seats, the
    // customers and the dead point. It reaches 15 units each way, which takes in the dead point at
    // (10, 0, 10).
    engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.1f, 0}, {30, 0.2f, 30})});
    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    // The level stays inactive until its hub and customer manager are assigned, so that it first
    // runs with both in place.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<QuietLevel>();
    level->playerRefs = levelObject->AddComponent<IncomeHub>();
    auto* manager = levelObject->AddComponent<CafeCustomerManager>();
    // Equal bounds leave no room for chance: each customer wants exactly two, and 3 × 2 = 6
    // empties the table's storage.
    manager->minPizza = manager->maxPizza = 2;
    manager->isReceptionReady = true;
    manager->deadPoint = engine::GameObject::Create("Dead")->transform();
    manager->deadPoint->SetPosition({10, 0, 10});
    level->cafeCustomerManager = manager;
    levelObject->SetActive(true);
    Managers::LevelManager::Instance();
    engine::GameObject* poolObject = engine::GameObject::Create("MyPooling");
    poolObject->SetActive(false);
    poolObject->AddComponent<ZorvStudio::MyPooling>()->poolItems.push_back({money->id, pickupTemplate, 4, 0, {}});
    poolObject->SetActive(true);

    engine::GameObject* table = engine::GameObject::Create("Table");
    // Inactive until the desk and the group hold the same three plates and the desk has its
    // storage.
    table->SetActive(false);
    auto* desk = table->AddComponent<CustomerDesk>();
    auto* input = engine::GameObject::Create("Input", table->transform())->AddComponent<InputStorage>();
    input->capacity = 6;
    desk->inputStorage = input;
    auto* group = table->AddComponent<ChairGroup>();
    std::vector<PointRandomizer*> areas;
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* go = engine::GameObject::Create("Area " + std::to_string(k));
        // Centres at x = -10 and x = -20: with 1 unit of range either way, the two areas can't
        // overlap and both lie clear of the seats at x = 0, 2 and 4.
        go->transform()->SetPosition({-10.0f * (k + 1), 0, 0});
        auto* area = go->AddComponent<PointRandomizer>();
        area->rangeX = area->rangeZ = 1.0f;
        areas.push_back(area);
    }
    std::vector<Plate*> plates;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* seat = engine::GameObject::Create("Seat " + std::to_string(i), table->transform());
        seat->transform()->SetPosition({2.0f * i, 0, 0});
        Plate* plate = seat->AddComponent<Plate>();
        plate->plateTransform = engine::GameObject::Create("On plate", seat->transform())->transform();
        plate->sitTransform = seat->transform();
        plate->chairGroup = group;
        // Each plate knows both areas, so a pickup may land in either; the check at the end
        // therefore takes the nearer one.
        for (PointRandomizer* a : areas) plate->pointRandomizers.emplace_back(a);
        plates.push_back(plate);
        desk->plates.emplace_back(plate);
        group->plates.emplace_back(plate);
    }
    table->SetActive(true);
    engine::Prefab pizzaPrefab{"Pizza", [](engine::Transform* parent) {
                                   engine::GameObject* go = engine::GameObject::Create("Pizza", parent);
                                   go->AddComponent<ResourceItem>();
                                   return go;
                               }};
    auto* pizzas = engine::GameObject::Create("ZObjectPool")
                       ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{pizzaPrefab, 6}});
    for (int i = 0; i < 6; ++i) {
        auto* pizza = pizzas->CreateObject(pizzaPrefab)->GetComponent<ResourceItem>();
        // Each pizza is worth 2: this is the number behind the pooled sixes checked below.
        pizza->value = 2;
        pizza->isPizza = true;
        input->items.emplace_back(pizza);
    }
    // The pizzas went straight into the list and through no method of the storage, so its state is
    // checked by hand once all six are in.
    input->CheckState();
    // Three customers waiting by their seats, then the table opens.
    for (int i = 0; i < 3; ++i) {
        auto* brain = engine::Instantiate(customerPrefab, {2.0f * i, 0, 0.5f}, engine::Quaternion::identity)
                          ->GetComponent<RoomCustomerBrain>();
        brain->Init(*manager, nullptr, manager->deskMoveSpeed, nullptr);
        manager->customerBrains.emplace_back(brain);
    }
    // Runs after the customers are in the manager's list, since this call is what seats them: the
    // next line expects every plate taken without a frame in between.
    desk->AddAvailablePlates();
    for (int i = 0; i < 3; ++i) ASSERT_NE(plates[i]->RoomCustomer(), nullptr);

    std::vector<std::vector<int>> pooled;
    float lastMeal = -1.0f;
    // Raised when every seat has eaten its share. The values are copied inside the handler, so the
    // checks see the plates as they are at that moment, whatever the payout does to them later.
    // The time also ends the loop below, which waits for lastMeal to leave its start value of -1.
    group->onEveryoneFull.Attach([&] {
        lastMeal = engine::Time::time();
        for (Plate* p : plates) pooled.push_back(p->values);
    });
    for (int i = 0; i < 20 * 60 && lastMeal < 0.0f; ++i) Step();
    ASSERT_GE(lastMeal, 0.0f) << "every seat ate two within 20 s";
    EXPECT_TRUE(input->items.empty());
    ASSERT_EQ(pooled.size(), 3u);
    // The seats pay into the first plate round by round: three customers at 2 each make 6, twice
    // over. The other plates stay empty.
    EXPECT_EQ(pooled[0], (std::vector<int>{6, 6}));
    EXPECT_TRUE(pooled[1].empty());
    EXPECT_TRUE(pooled[2].empty());

    // Inactive pooled copies and items without a value are left out, so only pickups on show
    // count.
    auto pickups = [] {
        std::vector<SimpleItem*> out;
        for (SimpleItem* s : engine::FindObjectsOfType<SimpleItem>())
            if (s->gameObject()->activeInHierarchy() && s->value > 0) out.push_back(s);
        return out;
    };
    while (engine::Time::time() < lastMeal + 1.78f) Step();
    // The payout comes about 1.8 s after the last meal: nothing at 1.78 s, both pickups three
    // frames (0.05 s) later.
    EXPECT_TRUE(pickups().empty());
    Step(3);
    ASSERT_EQ(pickups().size(), 2u);
    Step(40);
    for (SimpleItem* p : pickups()) {
        // One pickup per pooled entry, and each 6 has grown by half to 9.
        EXPECT_EQ(p->value, 9);
        EXPECT_TRUE(p->collider->enabled());
        const float toArea =
            std::min(std::abs(p->transform()->position().x + 10.0f), std::abs(p->transform()->position().x + 20.0f));
        EXPECT_LE(toArea, 1.0f + 1e-3f);
    }
    // The fixture has no first scene, so the start-up's readiness reports have nowhere to go.
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error && e.message.find("splash readiness") == std::string::npos)
            ADD_FAILURE() << e.message;
}

// (b) "café door": the café building in its buy zone, its unlocker, door and car road on the
// unlocker's event, the real café customer manager.
class PlayableCafeDoor : public BuildingTest {
protected:
    Parts cafe;
    CafeUnlocker* unlocker = nullptr;
    CafeCustomerManager* manager = nullptr;
    IdleDoor* door = nullptr;
    CustomerRoad* road = nullptr;
    engine::GameObject* carOpener = nullptr;
    engine::Transform* models[2] = {};
    engine::Transform* lockedLook = nullptr;

    // Runs once per engine and sets each pointer member anew, so the second run uses nothing from
    // the first. A purchase travels from the building's onUnlocked to the unlocker, whose
    // unlockEvent the listener passes on to the door and the cars.
    void Build() {
        MakeWorld();
        cafe = MakeBuilding("cafe", MakeItem("Cafe", 100, {}), false);
        cafe.building->isAvailable = true;
        engine::GameObject* cafeObject = engine::GameObject::Create("CafeCustomerManager");
        manager = cafeObject->AddComponent<CafeCustomerManager>();
        manager->cafeReception.Set(nullptr);
        engine::GameObject* go = engine::GameObject::Create("CafeUnlocker");
        go->SetActive(false);
        unlocker = go->AddComponent<CafeUnlocker>();
        unlocker->building = cafe.building;
        unlocker->cafeCustomerManager.Set(manager);
        for (int i = 0; i < 2; ++i) {
            models[i] = engine::GameObject::Create("Group " + std::to_string(i))->transform();
            // Delays of 0 and 0.5 s: the second group opens later than the first.
            unlocker->enableGroups.push_back({models[i], {}, 0.5f * i});
        }
        lockedLook = engine::GameObject::Create("Locked look")->transform();
        unlocker->disableGroups.push_back({lockedLook, {}, 0.0f});
        unlocker->unlockEvent = std::make_shared<ZorvStudio::VoidEvent>();

        engine::GameObject* doorRoot = engine::GameObject::Create("Door");
        doorRoot->SetActive(false);
        door = doorRoot->AddComponent<IdleDoor>();
        door->doorObject = engine::GameObject::Create("DoorObject");
        door->toggleControl = doorRoot->AddComponent<ToggleControl>();
        door->hideObjects = {engine::GameObject::Create("Wall")};
        doorRoot->SetActive(true);
        engine::GameObject* roadObject = engine::GameObject::Create("CarRoad");
        roadObject->SetActive(false);
        road = roadObject->AddComponent<CustomerRoad>();
        auto* cars = roadObject->AddComponent<CafeCarCustomerController>();
        cars->customerRoad = road;
        carOpener = engine::GameObject::Create("Car sign");
        cars->openerObjects = {carOpener};
        roadObject->SetActive(true);

        auto* listener = go->AddComponent<ZorvStudio::VoidEventListener>();
        listener->gameEvent = unlocker->unlockEvent;
        listener->eventResponse.Attach(door, [this](ZorvStudio::Void) { door->OnCafeUnlocked(); });
        listener->eventResponse.Attach(cars, [cars](ZorvStudio::Void) { cars->OnCafeUnlocked(); });
        // The cast gives the pointer the class that the method pointer names.
        cafe.building->onUnlocked.Attach(static_cast<RoomUnlocker*>(unlocker), &RoomUnlocker::OnRoomUnlocked);
        // Both objects go active only after all handlers are attached, so an unlock restored at
        // start-up finds them in place.
        cafe.root->SetActive(true);
        go->SetActive(true);
        Step();
    }
};

TEST_F(PlayableCafeDoor, ThePlayerBuysTheCafeAndANewEngineFindsItOpen) {
    Build();
    EXPECT_FALSE(models[0]->gameObject()->activeSelf());
    EXPECT_TRUE(lockedLook->gameObject()->activeSelf());
    EXPECT_TRUE(road->spawnDisabled);
    EXPECT_FALSE(door->toggleControl->canWork);
    EXPECT_FALSE(manager->isInitialized());

    TriggerBuy(cafe);
    // Taken right after the buy zone is triggered, so the 5 s limit below spans the wait for the
    // unlock and the scale-in too.
    const float paid = engine::Time::time();
    for (int i = 0; i < 5 * 60 && !cafe.building->IsUnlocked(); ++i) Step();
    ASSERT_TRUE(cafe.building->IsUnlocked());
    // 75 frames are 1.25 s, just over the 0.5 + 0.7 = 1.2 s that the later group needs.
    Step(75);  // the later group's 0.5 s delay and 0.7 s scale-in
    EXPECT_LE(engine::Time::time() - paid, 5.0f);
    EXPECT_TRUE(Managers::PersistManager::Instance()->isCafeUnlocked());
    for (engine::Transform* m : models) EXPECT_EQ(m->localScale(), engine::Vector3::one);
    EXPECT_FALSE(lockedLook->gameObject()->activeSelf());
    EXPECT_TRUE(door->toggleControl->canWork);
    EXPECT_TRUE(door->doorObject->activeSelf());
    EXPECT_FALSE(road->spawnDisabled);
    EXPECT_TRUE(carOpener->activeSelf());
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("isCafeUnlocked", false) ||
                Managers::PersistManager::Instance()->isCafeUnlocked());

    // A new engine on the same folder: open at start, without tweens.
    engine.reset();
    // The same folder is the link to the first engine: Build makes all objects afresh, so the open
    // café has to come from saved data.
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    // Drops the pointers into the destroyed engine before Build fills the struct again.
    cafe = Parts{};
    Build();
    EXPECT_TRUE(Managers::PersistManager::Instance()->isCafeUnlocked());
    EXPECT_TRUE(cafe.building->IsUnlocked());
    // Build ran a single frame, far less than the 1.2 s a delayed scale-in takes, so full size
    // here shows that the tweens were skipped.
    for (engine::Transform* m : models) {
        EXPECT_TRUE(m->gameObject()->activeSelf());
        EXPECT_EQ(m->localScale(), engine::Vector3::one);
    }
    EXPECT_FALSE(lockedLook->gameObject()->activeSelf());
    EXPECT_TRUE(door->toggleControl->canWork);
    EXPECT_TRUE(door->doorObject->activeSelf());
    EXPECT_FALSE(door->hideObjects[0]->activeSelf());
    EXPECT_FALSE(road->spawnDisabled);
    EXPECT_TRUE(manager->isInitialized());
}

}  // namespace
}  // namespace building_testing

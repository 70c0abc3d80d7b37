/*
 * Runs the recording set's manager, its settings and its storages inside a real engine that is
 * stepped by hand. A test fills the shared settings, builds a scene and then wakes a manager,
 * since part of the work happens on waking and the rest in the first frames. Later edits to the
 * settings reach the manager because both hold the same object, and ApplyValues pushes them out
 * again. The storage tests extend the same fixture with an item pool, and two plain tests exercise
 * the settings with no engine at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/Light.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/carrying/items/ResourceItem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/WalletFixture.h"
#include "tools/promo/CreativeCustomer.h"
#include "tools/promo/CreativeManager.h"
#include "tools/promo/StorageDropPairs.h"

namespace Game::Scripts {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are built top to bottom and destroyed in reverse, so the folder and the log capture
// exist before the engine and outlive it. The raw pointers own nothing and stay null until
// BuildScene runs. GoogleTest makes a new fixture for each test, so no settings carry over from
// one to the next.
struct CreativeManagerTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    std::shared_ptr<CreativeSettings> settings = std::make_shared<CreativeSettings>();
    engine::VirtualCamera* follower = nullptr;
    engine::VirtualCamera* side = nullptr;
    engine::Light* light = nullptr;
    engine::CameraBrain* brain = nullptr;

    // The scene the set expects: a tagged follower camera, a light and a main camera with a brain.
    void BuildScene() {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        brain = cam->AddComponent<engine::CameraBrain>();
        auto* followObject = engine::GameObject::Create("Follower");
        followObject->SetTag("FollowerCam");
        follower = followObject->AddComponent<engine::VirtualCamera>();
        // This rotation, the offset and the light's rotation differ from the defaults, so a value
        // that was never copied can't pass as a copied one.
        followObject->transform()->SetRotation(engine::Quaternion::Euler(40, 30, 0));
        follower->followOffset = {1, 2, 3};
        side = engine::GameObject::Create("Side")->AddComponent<engine::VirtualCamera>();
        auto* lightObject = engine::GameObject::Create("Sun");
        lightObject->transform()->SetRotation(engine::Quaternion::Euler(50, 10, 0));
        light = lightObject->AddComponent<engine::Light>();
    }
    // Made on an inactive object so its settings are in place before it wakes.
    CreativeManager* MakeManager() {
        auto* go = engine::GameObject::Create("CreativeManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<CreativeManager>();
        manager->item = settings;
        manager->references.switchCam = side;
        // Activation wakes the manager, so whatever is read on waking must be set above.
        // References a test sets on the returned pointer are in time only for work done in later
        // frames.
        go->SetActive(true);
        return manager;
    }
    engine::InputDevice& device() { return engine->GetSubsystem<engine::InputSystem>().device(); }
    void Step(int frames = 1) { engine->Run(frames, kFrame); }
};

// The two passes cover both starting states: an empty list gains one entry, while a list of two
// keeps its size, has entry 0 overwritten ("Old" becomes "Default") and leaves entry 1 alone.
TEST_F(CreativeManagerTest, CreationStoresTheLightAndMakesTheSceneCameraEntryZero) {
    BuildScene();
    for (bool withEntries : {false, true}) {
        // The settings outlive each pass, so the entry stored by the first one has to go before
        // the second begins.
        settings->camera.cameraValues.clear();
        if (withEntries) {
            settings->camera.cameraValues.resize(2);
            settings->camera.cameraValues[0].id = "Old";
            settings->camera.cameraValues[1].id = "Top";
        }
        CreativeManager* manager = MakeManager();
        auto& values = settings->camera.cameraValues;
        ASSERT_EQ(values.size(), withEntries ? 2u : 1u);
        EXPECT_EQ(values[0].id, "Default");
        EXPECT_FALSE(values[0].isOrtho);
        EXPECT_EQ(values[0].followOffset, (engine::Vector3{1, 2, 3}));
        // Two unit quaternions with a dot product of 1 are the same rotation, which allows for
        // rounding better than comparing components.
        EXPECT_NEAR(engine::Quaternion::Dot(values[0].rotation, follower->transform()->rotation()), 1.0f, 1e-4f);
        if (withEntries) {
            EXPECT_EQ(values[1].id, "Top");
        }
        // The absolute value is taken because q and -q describe the same rotation but give a dot
        // product of -1.
        EXPECT_NEAR(std::abs(engine::Quaternion::Dot(settings->gameplay.lightRotation, light->transform()->rotation())),
                    1.0f, 1e-4f);
        // Destroyed at once rather than at the end of a frame, so the next pass never has two
        // managers alive.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Entry 0 gives back the scene's own view, so an orthographic level keeps its projection and lens.
TEST_F(CreativeManagerTest, EntryZeroKeepsAnOrthographicScenesLens) {
    BuildScene();
    // The projection and lens must be set before the manager is made, because entry 0 is captured
    // as it wakes.
    engine::Camera::main()->SetOrthographic(true);
    follower->lens.orthographicSize = 13.0f;
    CreativeManager* manager = MakeManager();
    const CreativeCameraValues& entry = settings->camera.cameraValues.at(0);
    EXPECT_TRUE(entry.isOrtho);
    EXPECT_FLOAT_EQ(entry.orthoSize, 13.0f);
    // Applying the captured entry writes it back over the scene; 13 must survive the round trip
    // from lens to entry to lens.
    manager->ApplyValues(CreativeSettingType::Camera);
    EXPECT_TRUE(engine::Camera::main()->orthographic());
    EXPECT_FLOAT_EQ(follower->lens.orthographicSize, 13.0f);
}

// Separates two moments: the start money is paid while the manager wakes, before any frame, and
// the other groups are checked after the first frame.
TEST_F(CreativeManagerTest, StartValuesApplyOnceAndGroupsApplyAtStart) {
    BuildScene();
    // The wallet has to exist before the manager, which pays the 300 into it on waking.
    game_testing::MakeWallet({});
    settings->start.earnMoneyAtStart = 300;
    settings->gameplay.targetFPS = 90;
    CreativeManager* manager = MakeManager();
    EXPECT_EQ(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(), 300);
    // Asking for the start group again must not pay twice; a second payment would show as 600.
    manager->ApplyValues(CreativeSettingType::Start);
    EXPECT_EQ(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(), 300);
    Step();
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    EXPECT_EQ(follower->priority, 100);
    EXPECT_TRUE(manager->isInitialized());
    // The cast makes a value outside the handled types, which must throw instead of being ignored.
    EXPECT_THROW(manager->ApplyValues(static_cast<CreativeSettingType>(8)), std::out_of_range);
}

TEST_F(CreativeManagerTest, AppliesEverythingAgainASecondLaterWhenAsked) {
    BuildScene();
    settings->other.applyValuesWithDelay = true;
    MakeManager();
    Step();
    // Overwrites the priority applied in the first frame, so a return to 100 can only come from
    // the delayed second pass.
    follower->priority = 5;
    // After these 30 frames about 0.52 s have passed and the 5 still stands. The 40 that follow
    // bring the total to 71 frames, about 1.18 s, which is past the one second delay.
    Step(30);
    EXPECT_EQ(follower->priority, 5);
    Step(40);
    EXPECT_EQ(follower->priority, 100);
}

// The counters show which binding fired and how often, so both a repeat while held and a second
// binding in the same frame would be noticed.
TEST_F(CreativeManagerTest, KeysFireTheFirstBindingOnceAndTheLogListsThem) {
    BuildScene();
    CreativeManager* manager = MakeManager();
    int earned = 0, model = 0;
    manager->keyBindings.emplace_back();
    manager->keyBindings.emplace_back();
    manager->keyBindings[0].keyCode = engine::KeyCode::A;
    manager->keyBindings[0].info = "Earn";
    manager->keyBindings[0].onPressed.Attach([&] { ++earned; });
    manager->keyBindings[1].keyCode = engine::KeyCode::B;
    manager->keyBindings[1].info = "Model";
    manager->keyBindings[1].onPressed.Attach([&] { ++model; });
    // Lines are joined by a line break with none after the last, in the order of the binding list.
    EXPECT_EQ(manager->GetKeyBindingsLog(), "A --> Earn\nB --> Model");

    // B goes down before A, yet both belong to the same frame, so the order of the list decides
    // and only A's binding fires.
    device().KeyDown(engine::KeyCode::B);
    device().KeyDown(engine::KeyCode::A);
    Step();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(model, 0);
    Step(5);  // held: no repeat
    EXPECT_EQ(earned, 1);
    device().KeyUp(engine::KeyCode::A);
    Step();
    EXPECT_EQ(model, 0);  // B is still held from before
    // Releasing and pressing within one step still counts as a new press, and with A up nothing
    // earlier in the list claims the frame.
    device().KeyUp(engine::KeyCode::B);
    device().KeyDown(engine::KeyCode::B);
    Step();
    EXPECT_EQ(model, 1);
}

// Follows one camera entry from the settings to the follower and the main camera, then checks the
// switching of priorities and an index that is out of range.
TEST_F(CreativeManagerTest, CameraTypeSetsTheFollowerAndSwitchAlternates) {
    BuildScene();
    CreativeCameraValues top;
    top.id = "Top";
    top.isOrtho = true;
    top.orthoSize = 7.0f;
    top.rotation = engine::Quaternion::Euler(-30, 0, 0);
    top.followOffset = {0, 9, 0};
    // The first entry is only a placeholder, as the manager replaces entry 0 with the scene's view
    // on waking; index 1 therefore selects "Top".
    settings->camera.cameraValues = {CreativeCameraValues{}, top};
    settings->camera.cameraType = 1;
    settings->camera.blendTime = 0.7f;
    CreativeManager* manager = MakeManager();
    Step();
    EXPECT_EQ(follower->followOffset, (engine::Vector3{0, 9, 0}));
    EXPECT_FLOAT_EQ(follower->lens.orthographicSize, 7.0f);
    EXPECT_TRUE(engine::Camera::main()->orthographic());
    const engine::Vector3 euler = follower->transform()->eulerAngles();
    // Euler angles are read back as positive degrees, so the -30 that was set returns as 330.
    EXPECT_NEAR(euler.x, 330.0f, 1e-2f);

    // The higher priority wins, so each switch gives one camera 101 and the other 100. The first
    // call favours the side camera and the second returns to the follower.
    manager->SwitchCamera();
    EXPECT_EQ(side->priority, 101);
    EXPECT_EQ(follower->priority, 100);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.7f);
    manager->SwitchCamera();
    EXPECT_EQ(side->priority, 100);
    EXPECT_EQ(follower->priority, 101);

    // An index past the list leaves the follower where it is.
    settings->camera.cameraType = 2;
    // A marker offset that no entry holds. With two entries the last valid index is 1, so index 2
    // must leave the marker untouched.
    follower->followOffset = {4, 4, 4};
    manager->ApplyValues(CreativeSettingType::Camera);
    EXPECT_EQ(follower->followOffset, (engine::Vector3{4, 4, 4}));
}

// BuildScene is left out on purpose: waking, switching and stepping must all cope with absent
// cameras and light, and no entry may be made up for a view that doesn't exist.
TEST_F(CreativeManagerTest, AMissingSceneCameraOrLightIsLoggedAndSkipped) {
    CreativeManager* manager = MakeManager();
    EXPECT_TRUE(log.Contains("FollowerCam"));
    EXPECT_TRUE(settings->camera.cameraValues.empty());
    EXPECT_NO_THROW(manager->SwitchCamera());
    EXPECT_NO_THROW(Step());
}

TEST_F(CreativeManagerTest, SoundTypesAndTheMoneySoundLock) {
    BuildScene();
    game_testing::MakeWallet({});
    auto* source = engine::GameObject::Create("MoneySound")->AddComponent<engine::AudioSource>();
    auto clip = engine::AudioClip::Create("coin", 0.1f);
    CreativeSoundGroup money;
    money.type = CreativeSoundType::MoneyEarn;
    money.sounds = {clip};
    money.soundVolume = 0.4f;
    money.lockDuration = 0.5f;
    CreativeSoundGroup pastTheList;  // index 3 of no clips: skipped
    pastTheList.soundIndex = 3;
    settings->sound.soundGroups = {money, pastTheList};
    CreativeManager* manager = MakeManager();
    // Set after waking but before the first step, which is when the sound groups reach the source.
    manager->references.audioSource = source;
    Step();
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);

    // Several payments in a row set the lock. It lasts 0.5 s, and the 40 frames stepped next cover
    // about 0.67 s, enough for it to run out.
    for (int i = 0; i < 5; ++i) ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(1);
    EXPECT_TRUE(manager->isMoneySoundLocked());
    Step(40);
    EXPECT_FALSE(manager->isMoneySoundLocked());

    // A sound type outside the handled ones throws, unlike a clip index past the list, which is
    // skipped.
    settings->sound.soundGroups.emplace_back().type = static_cast<CreativeSoundType>(5);
    EXPECT_THROW(manager->ApplyValues(CreativeSettingType::Sound), std::out_of_range);
}

// Each group with a building opens one delay later than the previous such group. With a delay of
// 0.5 the three groups get 0.5, 0 and 1.0; counting the empty one would make the last 1.5.
TEST_F(CreativeManagerTest, BuildingDelaysCountOnlyGroupsWithABuilding) {
    BuildScene();
    settings->other.buildingOpenDelay = 0.5f;
    CreativeManager* manager = MakeManager();
    std::vector<BuildingGroup> list(3);
    auto* building = engine::GameObject::Create("B")->AddComponent<Building>();
    list[0].building = building;
    list[2].building = building;
    manager->SetBuildingDelay(list);
    EXPECT_FLOAT_EQ(list[0].delay, 0.5f);
    EXPECT_FLOAT_EQ(list[1].delay, 0.0f);
    EXPECT_FLOAT_EQ(list[2].delay, 1.0f);
}

// The values' id picks a customer type; the first group of that type gives the pooled template.
TEST_F(CreativeManagerTest, CreativeCustomerComesFromTheFirstGroupOfTheValuesType) {
    BuildScene();
    // The lambda keeps only the character pointer, which stays valid because each name passed in
    // is a string literal.
    auto customerOf = [](const char* name) {
        return engine::Prefab{name, [name](engine::Transform* parent) {
                                  auto* go = engine::GameObject::Create(name, parent);
                                  go->AddComponent<CreativeCustomer>();
                                  return go;
                              }};
    };
    const engine::Prefab walker = customerOf("Walker"), rider = customerOf("Rider"), second = customerOf("SecondRider");
    auto* pool = engine::GameObject::Create("Pool");
    // The pool is built inactive so that it has its list of templates before it wakes.
    pool->SetActive(false);
    pool->AddComponent<ZorvStudio::ZObjectPool>(
        std::vector<ZorvStudio::InitObject>{{walker, 0}, {rider, 0}, {second, 0}});
    pool->SetActive(true);
    settings->customers.customerValues = {{.id = "road", .type = CreativeCustomerType::Motor},
                                          {.id = "lost", .type = CreativeCustomerType::Car}};
    // Two groups share the Motor type, so "road" shows that the first one wins, and Car has no
    // group, so "lost" finds its values but no template.
    settings->references.customerGroups = {{CreativeCustomerType::Person, walker},
                                           {CreativeCustomerType::Motor, rider},
                                           {CreativeCustomerType::Motor, second}};
    CreativeManager* manager = MakeManager();

    CreativeCustomer* customer = manager->GetCreativeCustomer("road");
    ASSERT_NE(customer, nullptr);
    // Searching backwards from position 0 makes this a prefix test: a copy may carry a longer
    // name, but "SecondRider" doesn't pass.
    EXPECT_EQ(customer->gameObject()->name().rfind("Rider", 0), 0u) << customer->gameObject()->name();
    EXPECT_NE(manager->GetCreativeCustomer("road"), customer) << "each call takes a new copy";
    EXPECT_EQ(manager->GetCreativeCustomer("lost"), nullptr) << "no group of that type";
    EXPECT_EQ(manager->GetCreativeCustomer("nobody"), nullptr) << "no values of that id";
}

// Only the first of two Pizza groups holds an object, so a size of 1 tells which was returned. A
// type without a group yields an empty one, so callers can read the result without a check.
TEST(CreativeSettingsTest, GetGroupAnswersTheFirstMatchOrAnEmptyGroup) {
    CreativeSettings settings;
    CreativeResourceGroup first, second;
    first.resourceType = second.resourceType = CreativeResourceType::Pizza;
    first.objects = {engine::Prefab("a", nullptr)};
    settings.references.resourceGroups = {first, second};
    EXPECT_EQ(settings.GetGroup(CreativeResourceType::Pizza).objects.size(), 1u);
    EXPECT_TRUE(settings.GetGroup(CreativeResourceType::Drink).objects.empty());
}

}  // namespace
}  // namespace Game::Scripts

namespace Game::Scripts {
namespace {

// A plain TEST, so no engine or manager exists. The marker text and the single canvas group show
// that nothing was overwritten; for the camera and money calls, returning normally is the whole
// check.
TEST(CreativeSettingsButtonsTest, DoNothingWhileTheGameIsNotRunning) {
    CreativeSettings settings;
    settings.other.keyBindings = "kept";
    settings.UI.canvasGroups = {{"Hud", true}};
    settings.gameplay.earnMoneyAmount = 50;
    settings.ApplyValuesCamera();
    settings.LogKeyBindings();
    settings.FillCanvasList();
    settings.EarnMoney();
    EXPECT_EQ(settings.other.keyBindings, "kept");
    ASSERT_EQ(settings.UI.canvasGroups.size(), 1u);
}

// The same button is pressed before and after a manager exists, so the marker text must survive
// the first press and be replaced by the second.
TEST_F(CreativeManagerTest, ButtonsReachTheManagerWhileRunning) {
    BuildScene();
    settings->other.keyBindings = "kept";
    settings->LogKeyBindings();  // no manager yet
    EXPECT_EQ(settings->other.keyBindings, "kept");
    CreativeManager* manager = MakeManager();
    manager->keyBindings.emplace_back().keyCode = engine::KeyCode::Space;
    manager->keyBindings.back().info = "Switch";
    settings->LogKeyBindings();
    EXPECT_EQ(settings->other.keyBindings, "Space --> Switch");
    // The list was empty until now, so the one group found must come from this canvas. Its flag
    // starts false even though the canvas object is active.
    engine::GameObject::Create("Hud")->AddComponent<engine::Canvas>();
    settings->FillCanvasList();
    ASSERT_EQ(settings->UI.canvasGroups.size(), 1u);
    EXPECT_EQ(settings->UI.canvasGroups[0].name, "Hud");
    EXPECT_FALSE(settings->UI.canvasGroups[0].isActive);
}

}  // namespace
}  // namespace Game::Scripts

namespace Game::Scripts {
namespace {

using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;

// Adds a pool and item template to the base fixture. SetUp runs before each test body, so the
// manager is already awake there and tests change its settings and references afterwards.
struct CreativeStorageTest : CreativeManagerTest {
    engine::Prefab itemTemplate{"Pizza", [](engine::Transform* parent) {
                                    engine::GameObject* go = engine::GameObject::Create("item", parent);
                                    go->AddComponent<ResourceItem>();
                                    return go;
                                }};
    CreativeManager* manager = nullptr;

    void SetUp() override {
        BuildScene();
        auto* go = engine::GameObject::Create("Pool");
        go->SetActive(false);
        go->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{itemTemplate, 0}});
        go->SetActive(true);
        manager = MakeManager();
        // The template is the same one the pool was given, so the items the manager hands out can
        // be drawn from that pool.
        manager->references.resourceObject = itemTemplate;
    }
    // Makes a storage with four slot transforms and room for 20 items. It is switched off last,
    // once it is fully set up, so an inactive storage differs from an active one in that state
    // alone.
    template <typename T>
    T* MakeStorage(const std::string& name, bool active = true) {
        auto* storage = engine::GameObject::Create(name)->AddComponent<T>();
        storage->capacity = 20;
        for (int i = 0; i < 4; ++i)
            storage->slots.emplace_back(engine::GameObject::Create("Slot", storage->transform())->transform());
        storage->gameObject()->SetActive(active);
        return storage;
    }
};

// The inactive storage ends the walk instead of being passed over: the first gets its two items,
// and the one after it stays empty although it is active.
TEST_F(CreativeStorageTest, AddResourceItemStopsAtTheFirstInactiveStorage) {
    settings->other.itemAddAmount = 2;
    settings->gameplay.itemValue = 9;
    OutputStorage* first = MakeStorage<OutputStorage>("First");
    OutputStorage* off = MakeStorage<OutputStorage>("Off", false);
    OutputStorage* after = MakeStorage<OutputStorage>("After");
    manager->references.outputStorages = {first, off, after};
    manager->AddResourceItem();
    Step(10);
    ASSERT_EQ(first->items.size(), 2u);
    // The value comes from the gameplay settings and is written onto the created item.
    EXPECT_EQ(first->items[0].Get()->value, 9);
    EXPECT_TRUE(after->items.empty());
}

// Sends the same pair through four attempts: a missing index, an inactive target, a target that
// refuses the item and one that accepts it. Only the last may change the counts.
TEST_F(CreativeStorageTest, JumpGroupMovesTheNewestItemOnlyBetweenActiveStorages) {
    settings->other.itemAddAmount = 2;
    settings->other.machineItemJumpDuration = 0.1f;
    OutputStorage* output = MakeStorage<OutputStorage>("Out");
    InputStorage* input = MakeStorage<InputStorage>("In");
    manager->references.outputStorages = {output};
    manager->AddResourceItem();
    Step(5);
    ASSERT_EQ(output->items.size(), 2u);
    // Kept as a pointer so the checks can tell this very item from the other one, which a count
    // couldn't do.
    ResourceItem* newest = output->items.back().Get();
    auto* pairs = engine::GameObject::Create("Pairs")->AddComponent<StorageDropPairs>();
    pairs->jumpList.storageJumpGroups.push_back({output, input});
    manager->references.storageDropPairs = pairs;

    manager->TriggerJumpGroup(5);  // no such pair
    input->gameObject()->SetActive(false);
    manager->TriggerJumpGroup(0);
    EXPECT_EQ(output->items.size(), 2u);
    input->gameObject()->SetActive(true);
    input->currency = std::make_shared<ZorvStudio::ArcadeIdleSystem::Currency>();  // takes other goods only
    manager->TriggerJumpGroup(0);
    // A refused item must be back within three frames and at the end of the list, so it is still
    // the newest for the next attempt.
    Step(3);
    ASSERT_EQ(output->items.size(), 2u) << "a refused item goes back to its storage";
    EXPECT_EQ(output->items.back().Get(), newest);
    EXPECT_TRUE(input->items.empty());
    input->currency = nullptr;
    manager->TriggerJumpGroup(0);
    // The jump takes 0.1 s, which is six frames; twelve leave room for the item to land and be
    // entered.
    Step(12);
    EXPECT_EQ(output->items.size(), 1u);
    ASSERT_EQ(input->items.size(), 1u);
    EXPECT_EQ(input->items[0].Get(), newest);
}

}  // namespace
}  // namespace Game::Scripts

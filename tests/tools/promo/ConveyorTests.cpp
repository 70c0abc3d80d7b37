/*
 * Runs a conveyor in a real engine and checks what it puts on its belt. The fixture fills the
 * settings, the pool and the spawner before the first frame; stepping then advances the spawn
 * timer, and each spawn sends out a holder that carries a resource with a model. Tests look at the
 * holders under the spawner's folder and call their control point hook by hand, so no holder has
 * to travel the spline to its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/rendering/Renderer.h"
#include "framework/core/pools/ZObjectPool.h"
#include "tests/support/TempFolder.h"
#include "tools/promo/CreativeResourceHolder.h"
#include "tools/promo/ResourceSpawner.h"

namespace Game::Scripts {
namespace {

// With frames of 0.1 s the 0.5 s spawn duration is five frames of timer, and the spawn itself
// falls in the sixth.
constexpr float kFrame = 0.1f;

struct ConveyorTest : ::testing::Test {
    // Declared before the engine, which is built from its path. Members are destroyed in reverse
    // order, so the engine is gone before the folder is.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    std::shared_ptr<CreativeSettings> settings = std::make_shared<CreativeSettings>();
    engine::Prefab model{"Box", [](engine::Transform* parent) { return engine::GameObject::Create("box", parent); }};
    engine::Prefab resource{"Resource", [](engine::Transform* parent) {
                                auto* go = engine::GameObject::Create("resource", parent);
                                go->AddComponent<CreativeResource>();
                                return go;
                            }};
    // The follower sits on the holder's own object and is wired here, since the tests read speed
    // and enabled state through splineController.
    engine::Prefab holder{"Holder", [](engine::Transform* parent) {
                              auto* go = engine::GameObject::Create("holder", parent);
                              auto* h = go->AddComponent<CreativeResourceHolder>();
                              h->splineController = go->AddComponent<engine::SplineFollower>();
                              return go;
                          }};
    ResourceSpawner* spawner = nullptr;

    void SetUp() override {
        // A fixed seed makes the random draws the same on every run.
        engine::Random::InitState(7);
        settings->references.creativeResourceObject = resource;
        settings->references.creativeResourceHolderObject = holder;
        CreativeResourceGroup boxes;
        boxes.resourceType = CreativeResourceType::Pizza;
        boxes.objects = {model};
        settings->references.resourceGroups = {boxes};
        settings->machine.resourceType = CreativeResourceType::Pizza;
        settings->machine.spawnDuration = 0.5f;
        settings->machine.speed = 2.0f;
        settings->machine.itemSpeedMultiplier = 1.5f;
        settings->machine.itemPositionOffset = {0.2f, 0.1f, 0.3f};
        auto* pool = engine::GameObject::Create("Pool");
        // The object stays inactive until the pool component has its prefab list, and wakes with
        // it complete.
        pool->SetActive(false);
        pool->AddComponent<ZorvStudio::ZObjectPool>(
            std::vector<ZorvStudio::InitObject>{{model, 0}, {resource, 0}, {holder, 0}});
        pool->SetActive(true);
        auto* go = engine::GameObject::Create("Conveyor");
        spawner = go->AddComponent<ResourceSpawner>();
        spawner->creativeItem = settings;
        spawner->conveyorSpline = go->AddComponent<engine::Spline>();
        spawner->folder = engine::GameObject::Create("Folder")->transform();
        // Maps control point numbers to what happens there: 3 ends the trip and 1 has no effect.
        // The entries are out of numeric order, so a lookup must go by number and not by position.
        spawner->events = {{3, CreativeControlPointType::EndPoint}, {1, CreativeControlPointType::MidPoint}};
    }
    // Counts idle holders as well as those on the belt, so a steady count across a spawn means one
    // was reused.
    std::vector<CreativeResourceHolder*> Holders() {
        return spawner->folder.Get()->gameObject()->GetComponentsInChildren<CreativeResourceHolder>(true);
    }
    void Step(int frames = 1) { engine->Run(frames, kFrame); }
};

TEST_F(ConveyorTest, SpawnsOnePerSpawnDurationAndReusesHoldersPastTheEnd) {
    Step(6);  // 0.5 s of timer, then the spawn frame
    ASSERT_EQ(Holders().size(), 1u);
    Step(6);
    ASSERT_EQ(Holders().size(), 2u);
    CreativeResourceHolder* first = Holders()[0];
    first->CheckControlPoint(1);  // a mid point: nothing
    EXPECT_TRUE(spawner->availableHolders.empty());
    // Reaching the end point puts the holder on the available list and switches its spline
    // follower off. The next spawn must take it from there and switch the follower on again.
    first->CheckControlPoint(3);
    ASSERT_EQ(spawner->availableHolders.size(), 1u);
    EXPECT_FALSE(first->splineController.Get()->enabled());
    Step(6);
    EXPECT_EQ(Holders().size(), 2u) << "the idle holder goes out again";
    EXPECT_TRUE(first->splineController.Get()->enabled());
    // A type that the holder does not handle has to throw rather than pass as a mid point.
    first->eventDictionary[9] = static_cast<CreativeControlPointType>(5);
    EXPECT_THROW(first->CheckControlPoint(9), std::out_of_range);
}

TEST_F(ConveyorTest, HoldersCarryAModelWithinTheOffsetsAndStandWhenMovementIsOff) {
    settings->machine.itemRotateOffset = {0.0f, 0.0f, 0.0f};
    settings->machine.rotateW = 0.0f;  // all zeros: no rotation rather than a broken one
    // One frame more than the first spawn needs, and well short of the second.
    Step(7);
    ASSERT_EQ(Holders().size(), 1u);
    CreativeResourceHolder* h = Holders()[0];
    CreativeResource* carried = h->creativeResource.Get();
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(carried->selectedObject.Get(), nullptr);
    // The offsets are limits to either side, so the test checks the range and not an exact place.
    // The position is local, measured from the object that carries the resource.
    const engine::Vector3 at = carried->transform()->localPosition();
    EXPECT_LE(std::abs(at.x), 0.2f);
    EXPECT_LE(std::abs(at.y), 0.1f);
    EXPECT_LE(std::abs(at.z), 0.3f);
    EXPECT_EQ(carried->transform()->localRotation(), engine::Quaternion::identity);
    // Belt speed times the item multiplier: 2.0 x 1.5 = 3.0.
    EXPECT_FLOAT_EQ(h->splineController.Get()->followSpeed, 3.0f);

    // The flag must reach holders that are already out, not only new ones. The six further frames
    // include the second spawn, at frame 12 of 13.
    spawner->isResourceMovementDisabled = true;
    Step(6);
    EXPECT_FLOAT_EQ(h->splineController.Get()->followSpeed, 0.0f);
    EXPECT_EQ(Holders().size(), 2u) << "spawning goes on";
}

TEST_F(ConveyorTest, BeltOffsetWrapsBelowOne) {
    settings->machine.tileOffset = 3.0f;
    settings->machine.speed = 1.0f;
    // Leaves the belt as the only thing running, which also shows that it scrolls without any
    // items.
    spawner->isSpawnDisabled = true;
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<engine::MeshRenderer>();
    // The material has to be there before the first frame, as the belt offset is written to it and
    // read back below.
    tile->sharedMaterial = std::make_shared<engine::Material>();
    spawner->tileRenderers = {tile};
    for (int i = 0; i < 20; ++i) {
        Step();
        // Checked in every frame, because a single step past 1 would be lost if only the last
        // value were read.
        EXPECT_LE(spawner->beltOffset(), 1.0f);
        EXPECT_GE(spawner->beltOffset(), 0.0f);
    }
    EXPECT_FLOAT_EQ(tile->materialAt(0)->mainTextureOffset().y, spawner->beltOffset());
    EXPECT_TRUE(Holders().empty());
}

}  // namespace
}  // namespace Game::Scripts

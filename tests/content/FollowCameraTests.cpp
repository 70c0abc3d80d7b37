// The level's follow camera on its own: where it stops at the ground's edges, and a rig the game
// points elsewhere is left alone.
#include <cmath>

#include <gtest/gtest.h>

#include "content/prefabs/FollowCamera.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Game::Content::Prefabs::FollowCamera;

// Checks how a camera tilted 60 degrees, with an orthographic half-height of 10, keeps its view
// over a bounded ground. The fixture builds the main camera and a target object by hand, the name
// given to the component matching that object's. One test calls the clamp directly; the other
// steps the engine and looks at which transform a virtual camera ends up following.
struct Follow : ::testing::Test {
    engine::Engine engine;
    FollowCamera* follow = nullptr;
    // Members initialise in declaration order, so the engine is already constructed when this
    // object is created.
    engine::GameObject* chef = engine::GameObject::Create("Chef");

    Follow() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        follow = go->AddComponent<FollowCamera>();
        follow->targetName = "Chef";
        follow->groundMin = {-20.0f, 0.0f, -20.0f};
        follow->groundMax = {20.0f, 0.0f, 30.0f};
    }
};

TEST_F(Follow, TheFocusStopsWhereTheViewWouldLeaveTheGround) {
    // The tilt stretches the view's half-height along the ground: 10 / sin 60° is about 11.55.
    const float halfWidth = 10.0f * engine::Camera::main()->aspect(),
                halfDepth = 10.0f / std::sin(60.0f * 3.14159265f / 180.0f);
    // The ground is not centred in z, so the two z limits differ: 30 - 11.55 = 18.45 and -20 +
    // 11.55 = -8.45.
    const struct {
        engine::Vector3 at, focus;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-100, 0, 0}, {-20 + halfWidth, 0, 0}},
        {{100, 0, 100}, {20 - halfWidth, 0, 30 - halfDepth}},
        {{0, 0, -100}, {0, 0, -20 + halfDepth}},
    };
    for (const auto& c : cases) {
        const engine::Vector3 focus = follow->Clamp(c.at);
        EXPECT_NEAR(focus.x, c.focus.x, 1e-3f) << c.at.x << ", " << c.at.z;
        EXPECT_NEAR(focus.z, c.focus.z, 1e-3f) << c.at.x << ", " << c.at.z;
    }
    // Ground narrower than the view: its middle.
    follow->groundMax = {-15.0f, 0.0f, 30.0f};
    // Only 5 units wide now, from -20 to -15, so the middle is -17.5.
    EXPECT_NEAR(follow->Clamp({0, 0, 0}).x, -17.5f, 1e-3f);
}

TEST_F(Follow, ARigFollowingTheChefIsHandedTheClampedFocusAndOneLedElsewhereIsLeftAlone) {
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    auto* rig = rigObject->AddComponent<engine::VirtualCamera>();
    rig->follow = chef->transform();
    // Far off the ground, so the clamped focus cannot coincide with the chef's own position.
    chef->transform()->SetPosition({-100, 0, 0});
    engine.Step(1.0f / 60.0f);
    engine::Transform* focus = rig->follow.Get();
    ASSERT_NE(focus, chef->transform());
    EXPECT_NEAR(focus->position().x, follow->Clamp({-100, 0, 0}).x, 1e-3f);

    engine::GameObject* bike = engine::GameObject::Create("Bike");
    rig->follow = bike->transform();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->follow.Get(), bike->transform());
}

}  // namespace

/*
 * Places virtual cameras in a scene and checks which one the brain makes live and how the real
 * camera travels to it. Tests change a rig's priority, enabled state or targets, then step the
 * engine. The brain moves the camera during those steps, so a change is visible only after the
 * next one. Expected positions follow from the default blend of one second, cut into tenths by the
 * frame length. The fixture also logs each activation as a pair of names, incoming first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One frame is a tenth of the fixture's 1 s blend, so n frames from the switch put the blend at n
// / 10.
constexpr float kFrame = 0.1f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct BrainTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and the brain's callback has a live
    // list to write to.
    std::vector<std::pair<std::string, std::string>> activations;
    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        // Makes the orthographic size in a rig's lens the value that shapes the view, which the
        // lens tests read back.
        camera->SetOrthographic(true);
        brain = go->AddComponent<CameraBrain>();
        brain->defaultBlend.time = 1.0f;
        brain->onCameraActivated.Attach([this](VirtualCamera* in, VirtualCamera* out) {
            // A null camera is logged as "-", as happens for the outgoing side of the very first
            // activation.
            activations.emplace_back(in ? in->name() : "-", out ? out->name() : "-");
        });
    }

    // A rig without targets standing at a fixed place.
    VirtualCamera* Rig(const std::string& name, int priority, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* rig = go->AddComponent<VirtualCamera>();
        rig->priority = priority;
        return rig;
    }
    Vector3 at() const { return camera->transform()->position(); }
};

TEST_F(BrainTest, HighestPriorityIsLiveAndTheFirstOneCutsIn) {
    Rig("low", 5, {0, 0, 0});
    VirtualCamera* high = Rig("high", 20, {10, 0, 0});
    // The highest priority of the three, but disabled, so it must lose to the 20.
    Rig("disabled", 99, {50, 0, 0})->SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    // With no earlier view to leave, the first camera is taken at once even though the default
    // blend lasts 1 s.
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(at(), {10, 0, 0});
    EXPECT_EQ(activations, (std::vector<std::pair<std::string, std::string>>{{"high", "-"}}));
}

TEST_F(BrainTest, ChangeOfPriorityBlendsOverTheDefaultBlendTime) {
    VirtualCamera* a = Rig("a", 10, {0, 0, 0});
    VirtualCamera* b = Rig("b", 1, {10, 0, 0});
    engine.Step(kFrame);
    b->priority = 11;
    engine.Step(kFrame);  // the switch frame counts as the first 0.1 s of the blend
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    engine.Run(4, kFrame);  // 0.5 s in: an ease-in-out blend is exactly half way
    ExpectNear(at(), {5, 0, 0}, 1e-3f);
    engine.Run(4, kFrame);
    EXPECT_TRUE(brain->IsBlending());
    // Now 0.9 s in. A linear blend would stand at just 9.0, so passing that shows the easing,
    // while staying under 10 shows it has not finished.
    EXPECT_GT(at().x, 9.0f);
    EXPECT_LT(at().x, 10.0f);
    // The tenth frame of the blend completes the second.
    engine.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(at(), {10, 0, 0});
    EXPECT_EQ(activations.back(), (std::pair<std::string, std::string>{"b", "a"}));
    (void)a;
}

TEST_F(BrainTest, BlendTimeZeroOrCutStyleCuts) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "time 0" : "style Cut");
        VirtualCamera* a = Rig("a", 10, {0, 0, 0});
        VirtualCamera* b = Rig("b", 1, {10, 0, 0});
        engine.Step(kFrame);
        if (variant == 0)
            brain->defaultBlend.time = 0.0f;
        else
            brain->defaultBlend.style = CameraBlendStyle::Cut;
        b->priority = 50;
        engine.Step(kFrame);
        EXPECT_FALSE(brain->IsBlending());
        ExpectNear(at(), {10, 0, 0});
        // Both rigs must be gone before the next pass, as b with priority 50 would beat the new a.
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        // Restores the style as well as the time; otherwise the next pass would cut for the wrong
        // reason.
        brain->defaultBlend = {};
        brain->defaultBlend.time = 1.0f;
    }
}

TEST_F(BrainTest, DisablingTheLiveCameraFallsBackAndTiesGoToTheLastEnabled) {
    VirtualCamera* a = Rig("a", 10, {1, 0, 0});
    VirtualCamera* b = Rig("b", 10, {2, 0, 0});
    engine.Step(kFrame);
    // The priorities are equal and b was enabled later, so it wins.
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching a off and on makes it the most recently enabled, which turns the tie in its
    // favour.
    a->SetEnabled(false);
    a->SetEnabled(true);
    engine.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // Deactivating the object takes the rig out of the choice just as disabling the component
    // does.
    a->gameObject()->SetActive(false);
    engine.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(BrainTest, ASwitchDuringABlendContinuesFromTheCurrentView) {
    Rig("a", 10, {0, 0, 0});
    VirtualCamera* b = Rig("b", 1, {10, 0, 0});
    VirtualCamera* c = Rig("c", 1, {0, 10, 0});
    engine.Step(kFrame);
    b->priority = 20;
    // The switch frame and four more bring the blend to its middle, about (5, 0, 0).
    engine.Run(5, kFrame);
    Vector3 before = at();
    c->priority = 30;
    engine.Step(kFrame);
    // The first step of the new blend moves only a little from where the view was.
    EXPECT_LT(Vector3::Distance(at(), before), 0.5f);
    engine.Run(10, kFrame);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(at(), {0, 10, 0});
}

TEST_F(BrainTest, BlendsHoldWhileTimeIsStopped) {
    Rig("a", 10, {0, 0, 0});
    VirtualCamera* b = Rig("b", 1, {10, 0, 0});
    engine.Step(kFrame);
    b->priority = 20;
    // Stops the blend 0.3 s in, clearly between both ends, so either finishing or falling back
    // would show.
    engine.Run(3, kFrame);
    Vector3 held = at();
    Time::SetTimeScale(0.0f);
    // At normal speed these 2 s would finish the blend twice over. With time scale 0 the frames
    // still run but add no blend time.
    engine.Run(20, kFrame);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(at(), held);
}

TEST_F(BrainTest, FollowAndAimOffsetsAndLensApply) {
    GameObject* player = GameObject::Create("player");
    player->transform()->SetPosition({3, 0, 4});
    GameObject* go = GameObject::Create("follow cam");
    auto* rig = go->AddComponent<VirtualCamera>();
    rig->follow = player->transform();
    rig->lookAt = player->transform();
    rig->followOffset = {0, 10, -10};
    rig->aimOffset = {0, 1, 0};
    rig->lens.orthographicSize = 7.5f;
    engine.Step(kFrame);
    // Target plus offset: (3, 0, 4) + (0, 10, -10). The rig is there after a single frame, without
    // lagging behind.
    ExpectNear(at(), {3, 10, -6});
    // Looks at the target's point one unit up.
    Vector3 toAim = (Vector3{3, 1, 4} - at()).normalized();
    ExpectNear(camera->transform()->forward(), toAim);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.5f);
    // The rig's own transform carries the pose, so copying its rotation copies the view.
    ExpectNear(go->transform()->position(), {3, 10, -6});

    player->transform()->SetPosition({-2, 0, 1});
    engine.Step(kFrame);
    ExpectNear(at(), {-2, 10, -9});

    rig->aimMode = AimMode::DoNothing;
    // With aiming off, the rig keeps the rotation given to its own transform and passes it on to
    // the camera, even though lookAt is still set.
    go->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    engine.Step(kFrame);
    EXPECT_TRUE(camera->transform()->rotation() == Quaternion::Euler(45, 0, 0));
}

TEST_F(BrainTest, LensBlendsWithThePose) {
    VirtualCamera* a = Rig("a", 10, {0, 0, 0});
    VirtualCamera* b = Rig("b", 1, {0, 0, 0});
    a->lens.orthographicSize = 4.0f;
    b->lens.orthographicSize = 8.0f;
    engine.Step(kFrame);
    b->priority = 20;
    // Both rigs stand at the same place, so only the lens changes: half way between 4 and 8 is 6.
    engine.Run(5, kFrame);
    EXPECT_NEAR(camera->orthographicSize(), 6.0f, 1e-3f);
}

}  // namespace

// The runner player, its relative follower and the path mover.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/state/managers/CameraShake.h"
#include "templates/runner/MoveParent.h"
#include "templates/runner/Player.h"
#include "templates/runner/RelativeFollower.h"
#include "tests/templates/runner/RunnerFixture.h"

using namespace runner_testing;
using engine::Quaternion;
using engine::Vector3;
using Game::Scripts::Runner::MoveParent;
using Game::Scripts::Runner::Player;
using Game::Scripts::Runner::RelativeFollower;

namespace {

// Holds a level, a target to chase and a player whose model is a separate child. Tests read the
// turn from model and the slide from the player's own transform. Building is an explicit call
// rather than SetUp, so a test can place objects in the scene first, as the camera test does.
struct PlayerTest : RunnerTest {
    Player* player = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* follower = nullptr;

    // Model must be created before Second, because the player takes its first child as the model.
    // Both exist before Player is added, and the last frame lets the player start. The follower
    // still stands at the origin in that frame, so the player comes out of Build at rest.
    void Build() {
        AddLevel();
        settings->playerFollowDelay = 0.2f;
        follower = engine::GameObject::Create("RelativeFollower")->transform();
        engine::GameObject* go = engine::GameObject::Create("Player");
        model = engine::GameObject::Create("Model", go->transform())->transform();
        engine::GameObject::Create("Second", go->transform());
        player = go->AddComponent<Player>();
        player->rotationSpeed = 6.0f;
        player->relativeFollower = follower;
        Step();
    }
    // A finger down, then moved by dx on the next frame (phase Moved on that frame).
    void Swipe(float dx) {
        device().TouchDown(1, {500.0f, 500.0f});
        Step();
        // The move is only handed to the device here. The caller's next Step is the frame in which
        // the player sees it.
        device().TouchMove(1, {500.0f + dx, 500.0f});
    }
};

// One frame of turning. A swipe uses 1.0 x 6 / 60 = 0.1 of the way, so from 0 toward 20 the model
// reaches about 2 degrees. With no moving finger the pull back to straight uses 0.2 x 6 / 60 =
// 0.02, so 20 becomes about 19.6.
struct TurnCase {
    const char* name;
    float startYaw;
    int touch;  // 0 none, 1 moved, 2 stationary
    float dx;
    float targetYaw;
    float factorOfSpeed;  // the lerp factor over rotationSpeed x frame time
};

class PlayerTurning : public PlayerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerTurning, TurnsTowardTheSwipeOrBackToStraight) {
    const TurnCase c = GetParam();
    Build();
    // Set after Build, whose own frame runs without a touch and would already pull the model
    // toward straight.
    model->SetLocalRotation(Quaternion::Euler(0.0f, c.startYaw, 0.0f));
    if (c.touch == 1) Swipe(c.dx);
    if (c.touch == 2) {
        // The finger is not moved after its first frame, so the frame under test finds it resting.
        device().TouchDown(1, {500.0f, 500.0f});
        Step();  // Began
    }
    // Read after the touch frames, since they may turn the model too and the expected step starts
    // from wherever it stands now.
    const Quaternion before = model->localRotation();
    Step();
    const Quaternion expected =
        Quaternion::Lerp(before, Quaternion::Euler(0.0f, c.targetYaw, 0.0f), c.factorOfSpeed * 6.0f * kFrame);
    EXPECT_NEAR(Quaternion::Angle(model->localRotation(), expected), 0.0f, 0.01f) << c.name;
    EXPECT_NE(Quaternion::Angle(model->localRotation(), before), 0.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerTurning,
                         ::testing::Values(TurnCase{"right", 0.0f, 1, 30.0f, 20.0f, 1.0f},
                                           TurnCase{"left", 0.0f, 1, -30.0f, -20.0f, 1.0f},
                                           TurnCase{"noTouchBack", 20.0f, 0, 0.0f, 0.0f, 0.2f},
                                           TurnCase{"stationaryBack", -20.0f, 2, 0.0f, 0.0f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Yaw 0.05 means a half angle of 0.025 degrees, whose cosine is about 0.9999999, so the model
// counts as straight. Without that cut-off each of the three frames would shrink the yaw by the
// 0.02 pull back.
TEST_F(PlayerTest, AStraightModelStaysAsItIsAndTheFirstChildIsTheModel) {
    Build();
    EXPECT_EQ(player->_childCharacterModel.Get(), model);
    const Quaternion nearly = Quaternion::Euler(0.0f, 0.05f, 0.0f);  // dot above 0.999999
    model->SetLocalRotation(nearly);
    Step(3);
    EXPECT_EQ(model->localRotation(), nearly);
}

TEST_F(PlayerTest, TheLocalPositionSmoothDampsToTheRelativeFollower) {
    Build();
    follower->SetLocalPosition({2.0f, 0.0f, 1.0f});
    // The test runs its own damping beside the player's. Both start from rest, and velocity is
    // carried from frame to frame, so resetting it inside the loop would make the two drift apart.
    Vector3 velocity, expected = player->transform()->localPosition();
    for (int i = 0; i < 5; ++i) {
        expected =
            Vector3::SmoothDamp(expected, follower->localPosition(), velocity, 0.2f, engine::Mathf::Infinity, kFrame);
        Step();
        EXPECT_NEAR((player->transform()->localPosition() - expected).magnitude(), 0.0f, 1e-5f);
    }
    // The expected path comes from the same SmoothDamp, so a function that never moved would agree
    // with itself. This check demands real progress toward x = 2.
    EXPECT_GT(player->transform()->localPosition().x, 0.3f);
}

struct GateCase {
    const char* name;
    Level::State state;
    bool ignoreTranslate;
    bool thirdPerson;
};

class PlayerGates : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

// The swipe would turn the model and the follower's offset would pull the player, so both kinds of
// movement have a cause and the gate alone must hold them. The state is set after Build, which
// leaves the level Started.
TEST_P(PlayerGates, NothingMoves) {
    const GateCase c = GetParam();
    Build();
    level->state = c.state;
    player->ignoreTranslate = c.ignoreTranslate;
    player->_isThirdPersonMovement = c.thirdPerson;
    follower->SetLocalPosition({2.0f, 0.0f, 0.0f});
    Swipe(40.0f);
    Step(5);
    EXPECT_EQ(model->localRotation(), Quaternion::identity) << c.name;
    EXPECT_EQ(player->transform()->localPosition(), Vector3::zero) << c.name;
}

// Each row differs in one field from the setup that does move: Started, false, false.
INSTANTIATE_TEST_SUITE_P(Table, PlayerGates,
                         ::testing::Values(GateCase{"ignoreTranslate", Level::State::Started, true, false},
                                           GateCase{"loadedNotStarted", Level::State::Loaded, false, false},
                                           GateCase{"finished", Level::State::BeforeSuccess, false, false},
                                           GateCase{"failed", Level::State::Failed, false, false},
                                           GateCase{"thirdPerson", Level::State::Started, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, AnObstacleShakesTheCameraWithAWarningHapticAndTheFinishStartsBeforeSuccessOnce) {
    // The camera objects come before Build so that its frames also start them.
    engine::GameObject* cam = engine::GameObject::Create("CameraShake");
    cam->AddComponent<engine::VirtualCamera>()->AddNoise();
    auto* shake = cam->AddComponent<Game::Scripts::Managers::CameraShake>();
    Build();
    RaiseCounter beforeSuccess;
    level->levelEvents.onLevelBeforeSuccess = std::make_shared<ZorvStudio::VoidEvent>();
    level->levelEvents.onLevelBeforeSuccess->RegisterListener(&beforeSuccess);

    // The hook is called directly and no frame runs before the checks, so the shake timer still
    // reads its full 0.1.
    player->OnTriggerEnter(Tagged("Obstacle"));
    EXPECT_FLOAT_EQ(shake->shakeTimer(), 0.1f);
    EXPECT_FLOAT_EQ(cam->GetComponent<engine::VirtualCamera>()->noise()->amplitudeGain, 5.0f);
    const auto& played = engine::PlatformSystem::Current().haptics().played();
    // Stops the test here when nothing was played, because the next line indexes the first entry.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].preset, engine::HapticPreset::Warning);
    EXPECT_EQ(level->state, Level::State::Started);

    engine::Collider& finish = Tagged("Finish");
    player->OnTriggerEnter(finish);
    // The second contact finds the level already in BeforeSuccess, so the event must not be raised
    // again.
    player->OnTriggerEnter(finish);
    EXPECT_EQ(level->state, Level::State::BeforeSuccess);
    EXPECT_EQ(beforeSuccess.count, 1);
}

struct SwipeCase {
    const char* name;
    float dx;
    float startX;
    float expectedX;
};

class Translate : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

// Expected x is startX + dx x 0.1, held to -3..3. The follower is called directly, so no level and
// no frame is needed. The vertical part of the swipe, 7, must not leak into z.
TEST_P(Translate, MovesOutsideTheDeadZoneWithinTheClamp) {
    const SwipeCase c = GetParam();
    settings->relativeSwipeDeadZone = 2.0f;
    settings->relativeSwipeSensibility = 0.1f;
    settings->playerTransformClamp = {-3.0f, 3.0f};
    auto* follower = engine::GameObject::Create("RelativeFollower")->AddComponent<RelativeFollower>();
    follower->transform()->SetLocalPosition({c.startX, 0.0f, 4.0f});
    follower->TranslatePosition({c.dx, 7.0f});
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().x, c.expectedX) << c.name;
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().z, 4.0f);
}

// A swipe of exactly 2 still counts as inside the dead zone. Past it the whole dx applies, without
// taking the zone off: 1 + 10 x 0.1 = 2. The clamped rows would land on 1 + 4 = 5 and 1 - 5 = -4.
INSTANTIATE_TEST_SUITE_P(Table, Translate,
                         ::testing::Values(SwipeCase{"insideRight", 2.0f, 1.0f, 1.0f},
                                           SwipeCase{"insideLeft", -2.0f, 1.0f, 1.0f},
                                           SwipeCase{"right", 10.0f, 1.0f, 2.0f}, SwipeCase{"left", -10.0f, 1.0f, 0.0f},
                                           SwipeCase{"clampedMax", 40.0f, 1.0f, 3.0f},
                                           SwipeCase{"clampedMin", -50.0f, 1.0f, -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, IgnoreTranslateKeepsTheRelativeFollower) {
    auto* follower = engine::GameObject::Create("RelativeFollower")->AddComponent<RelativeFollower>();
    settings->relativeSwipeSensibility = 1.0f;
    settings->playerTransformClamp = {-3.0f, 3.0f};
    // At sensitivity 1 a swipe of 2 fits within the clamp, so the clamp cannot be what keeps x at
    // 0.
    follower->ignoreTranslate = true;
    follower->TranslatePosition({2.0f, 0.0f});
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().x, 0.0f);
}

TEST_F(RunnerTest, MoveParentPausesTheFollowerUntilTheLevelStartsThenTrailsIt) {
    settings->followerSpeed = 4.0f;
    settings->relativeFollowDelay = 0.5f;
    AddLevel(Level::State::Loaded);
    engine::GameObject* path = engine::GameObject::Create("Path");
    auto* spline = path->AddComponent<engine::Spline>();
    // The path starts at the origin, so a paused follower placed on it still reads as zero.
    spline->SetPoints({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
    engine::GameObject* followerGo = engine::GameObject::Create("PathFollower");
    // The mover finds its follower by this tag, so the tagged object is in place before the mover
    // is created.
    followerGo->SetTag("Follower");
    auto* follower = followerGo->AddComponent<engine::SplineFollower>();
    follower->SetSpline(spline);
    auto* mover = engine::GameObject::Create("Rig")->AddComponent<MoveParent>();
    Step(3);
    // The speed is already handed over while the level is only Loaded; the follow flag is what
    // holds the follower back.
    EXPECT_FLOAT_EQ(follower->followSpeed, 4.0f);
    EXPECT_FALSE(follower->follow);
    EXPECT_EQ(followerGo->transform()->position(), Vector3::zero);

    level->state = Level::State::Started;
    for (int i = 0; i < 3; ++i) {
        const Vector3 before = mover->transform()->localPosition();
        // The mover goes half of the way to this point, not to where the follower ends the coming
        // frame. Reading it after Step would expect a position one frame ahead.
        const Vector3 followed = followerGo->transform()->localPosition();  // where the last frame left it
        Step();
        EXPECT_TRUE(follower->follow);
        EXPECT_NEAR((mover->transform()->localPosition() - Vector3::Lerp(before, followed, 0.5f)).magnitude(), 0.0f,
                    1e-5f);
        // The half degree leaves room for the follower's own turn along the path, as the rotations
        // are compared after both have updated.
        EXPECT_NEAR(Quaternion::Angle(mover->transform()->rotation(), followerGo->transform()->rotation()), 0.0f, 0.5f);
    }
    // Three frames at speed 4 make 3 x 4 / 60 = 0.2 units of path, so 0.1 is a loose lower bound.
    EXPECT_GT(followerGo->transform()->position().z, 0.1f);

    // A fraction past 1 reads as 1.
    settings->relativeFollowDelay = 3.0f;
    Step();
    // At a fraction of 1 the mover reaches this point in the next frame; at 0.5 it would stop
    // halfway and fail the check.
    const Vector3 followedNow = followerGo->transform()->localPosition();
    Step();
    EXPECT_GT(mover->transform()->localPosition().z, followedNow.z - 1e-4f);
}

// A missing follower must not stop the frames from running: the mover reports it and keeps its
// place.
TEST_F(RunnerTest, MoveParentWithoutAFollowerLogsAndStays) {
    AddLevel();
    auto* mover = engine::GameObject::Create("Rig")->AddComponent<MoveParent>();
    Step(2);
    EXPECT_TRUE(log.Contains("no object tagged \"Follower\""));
    EXPECT_EQ(mover->transform()->position(), Vector3::zero);
}

}  // namespace

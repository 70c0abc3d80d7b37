// Obstacles: the swing, the waypoint walk, the endless turn, re-applying and the manager.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "templates/runner/Obstacle.h"
#include "templates/runner/ObstacleManager.h"
#include "tests/templates/runner/RunnerFixture.h"

using namespace runner_testing;
using engine::Quaternion;
using engine::Vector3;
using Game::Scripts::Runner::Obstacle;
using Game::Scripts::Runner::ObstacleManager;

namespace {

struct ObstacleTest : RunnerTest {
    // Sets every field before the first step, so the obstacle starts with its final type. The
    // model is a child object, and the tests read its local position and rotation. Type-specific
    // settings such as waypoints are left to the caller.
    Obstacle* Make(Obstacle::Type type, float speed) {
        engine::GameObject* go = engine::GameObject::Create("Obstacle");
        engine::Transform* model = engine::GameObject::Create("Model", go->transform())->transform();
        auto* obstacle = go->AddComponent<Obstacle>();
        obstacle->type = type;
        obstacle->speed = speed;
        obstacle->model = model;
        return obstacle;
    }
    // Only the obstacle under test runs tweens here.
    static int TweensOn(engine::Transform*) { return engine::Tweens::PlayingCount(); }
};

// The weight is (sin(2 pi x speed x time) + 1) / 2, which maps the sine onto 0 to 1. With speed
// 0.5 at 0.5 s the sine is 1, so z is -40 + 80 x 1 = 40, while the y angle of 30 set beforehand
// has to stay.
TEST_F(ObstacleTest, OscillationSwingsZByTheSineWeightKeepingTheOtherAngles) {
    Obstacle* obstacle = Make(Obstacle::Type::Oscillation, 0.5f);
    obstacle->oscillation = {-40.0f, 40.0f};
    obstacle->model->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // Frames until game time reaches 1 / (4 x speed) = 0.5 s, where the weight is 1.
    for (int i = 0; i < 200; ++i) {
        Step();
        const float t = engine::Time::time();
        const float weight = (std::sin(t * 0.5f * 2.0f * 3.14159265f) + 1.0f) / 2.0f;
        const Quaternion expected = Quaternion::Euler(0.0f, 30.0f, -40.0f + 80.0f * weight);
        // ASSERT ends the test at the first wrong frame, which keeps one fault from printing up to
        // 200 failures.
        ASSERT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), expected), 0.0f, 0.05f) << "at " << t;
        // Time is a sum of float frames, so the moment is found with a tolerance and not by
        // equality.
        if (std::fabs(t - 0.5f) < 1e-4f) {
            EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::Euler(0, 30, 40)), 0.0f, 0.05f);
            return;
        }
    }
    // Without this, a changed frame length could skip the 0.5 s frame and the peak would go
    // unchecked unnoticed.
    FAIL() << "game time never reached 0.5 s";
}

// The sine of 0 is 0, so the weight is (0 + 1) / 2 and the angle is 10 + 40 x 0.5 = 30, the middle
// of the range, whatever the speed.
TEST_F(ObstacleTest, TheWeightIsAHalfAtTimeZero) {
    Obstacle* obstacle = Make(Obstacle::Type::Oscillation, 2.0f);
    obstacle->oscillation = {10.0f, 50.0f};
    engine::Time::SetTimeScale(0.0f);  // game time holds at 0 while frames run
    Step();
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::Euler(0, 0, 30)), 0.0f, 0.05f);
}

struct NextCase {
    const char* name;
    Vector3 current;
    Vector3 next;
};

class Waypoints : public ObstacleTest, public ::testing::WithParamInterface<NextCase> {};

// Calls the lookup directly, with no step. The current waypoint is found by its position, so a
// position that is not in the list gives the first waypoint, just as the last one does.
TEST_P(Waypoints, TheNextIsTheOneAfterOrTheFirst) {
    Obstacle* obstacle = Make(Obstacle::Type::Moving, 1.0f);
    obstacle->moving.waypoints = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}};
    EXPECT_EQ(obstacle->NextWaypoint(GetParam().current), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Table, Waypoints,
                         ::testing::Values(NextCase{"first", {0, 0, 0}, {2, 0, 0}},
                                           NextCase{"middle", {2, 0, 0}, {2, 0, 3}},
                                           NextCase{"last", {2, 0, 3}, {0, 0, 0}},
                                           NextCase{"unknown", {9, 9, 9}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Speed is the time of one leg, not a velocity: 0.5 s is 30 frames whether the leg is 1, 2 or 3
// units long. The model starts at (1, 0, 0), so the first leg brings it to zero and the later ones
// follow the list.
TEST_F(ObstacleTest, MovingWalksTheWaypointsInSpeedSecondsEachAndRoundAgain) {
    Obstacle* obstacle = Make(Obstacle::Type::Moving, 0.5f);
    obstacle->moving.waypoints = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}};
    obstacle->model->SetLocalPosition({1, 0, 0});
    // The first target is where the obstacle starts (zero), then each waypoint in turn.
    std::vector<Vector3> reached;
    // Four legs of 30 frames, plus two frames that carry the walk past its return to the first
    // waypoint.
    for (int i = 0; i < 4 * 30 + 2; ++i) {
        Step();
        // Samples the last frame of each leg, at i = 29, 59, 89 and 119, when the model should
        // stand exactly on a target.
        if (i % 30 == 29) reached.push_back(obstacle->model->localPosition());
    }
    ASSERT_EQ(reached.size(), 4u);
    EXPECT_NEAR((reached[0] - Vector3(0, 0, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((reached[1] - Vector3(2, 0, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((reached[2] - Vector3(2, 0, 3)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((reached[3] - Vector3(0, 0, 0)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(ObstacleTest, RotatingTurns180DegreesPerSpeedSecondsEndlessly) {
    Obstacle* obstacle = Make(Obstacle::Type::Rotating, 0.5f);
    obstacle->rotating.angles = Obstacle::Rotating::Angles::Y;
    Step(30);  // it turns from the start frame on: 0.5 s
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.1f);
    // 45 frames are 0.75 s, one and a half times the 0.5 s a half turn takes, so 270 degrees.
    // Fifteen more complete the circle.
    Step(15);
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::Euler(0, 270, 0)), 0.0f, 0.1f);
    Step(15);
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::identity), 0.0f, 0.1f);
    Step(600);
    // After ten more seconds there is still one tween, so the endless turn neither stops nor piles
    // up new tweens.
    EXPECT_EQ(TweensOn(obstacle->model.Get()), 1);
}

TEST_F(ObstacleTest, BothMovesAndTurns) {
    Obstacle* obstacle = Make(Obstacle::Type::Both, 1.0f);
    obstacle->moving.waypoints = {{0, 0, 0}, {0, 0, 4}};
    obstacle->rotating.angles = Obstacle::Rotating::Angles::Z;
    // The first leg runs from zero to zero, so z stays at 0 while the turn already reaches 180.
    // The second leg then moves 4 units as the circle closes.
    Step(60);  // a second to zero, where it starts
    EXPECT_NEAR(obstacle->model->localPosition().z, 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::Euler(0, 0, 180)), 0.0f, 0.1f);
    Step(60);  // and one to (0, 0, 4)
    EXPECT_NEAR(obstacle->model->localPosition().z, 4.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(obstacle->model->localRotation(), Quaternion::identity), 0.0f, 0.1f);
    // One tween for the walk and one for the turn.
    EXPECT_EQ(TweensOn(obstacle->model.Get()), 2);
}

TEST_F(ObstacleTest, AChangedTypeOrModelIsAppliedAgainAndDestructionStopsTheTweens) {
    Obstacle* obstacle = Make(Obstacle::Type::Rotating, 1.0f);
    Step(2);
    engine::Transform* first = obstacle->model.Get();
    EXPECT_EQ(TweensOn(first), 1);

    // The field is plain, so the change takes effect when the obstacle compares it with
    // `_currentType` during the next step.
    obstacle->type = Obstacle::Type::Fixed;
    Step();
    EXPECT_EQ(TweensOn(first), 0);
    EXPECT_EQ(obstacle->_currentType, Obstacle::Type::Fixed);

    obstacle->type = Obstacle::Type::Rotating;
    engine::Transform* second = engine::GameObject::Create("Second", obstacle->transform())->transform();
    // Type and model change together before a single step, so both have to be applied in the same
    // pass.
    obstacle->model = second;
    Step();
    // Taken after the change has been applied. The old model must hold this rotation through five
    // more frames, while the new one turns on the single remaining tween.
    const Quaternion held = first->localRotation();
    Step(5);
    EXPECT_EQ(first->localRotation(), held);
    EXPECT_NE(second->localRotation(), Quaternion::identity);
    EXPECT_EQ(TweensOn(second), 1);

    // Destroys the component alone. Its object and the model live on, so the tween has to be
    // stopped by the obstacle and does not end through the loss of its target.
    engine::Object::Destroy(obstacle);
    Step();
    EXPECT_EQ(TweensOn(second), 0);
}

TEST_F(ObstacleTest, AMovingObstacleWithoutWaypointsStopsAtItsFirstTarget) {
    Obstacle* obstacle = Make(Obstacle::Type::Moving, 0.2f);
    obstacle->model->SetLocalPosition({3, 0, 0});
    // The leg to zero takes 0.2 s, or 12 frames. The rest of the 60 leave room for a repeated log
    // line or a new tween to show up.
    Step(60);
    EXPECT_EQ(obstacle->model->localPosition(), Vector3::zero);
    EXPECT_EQ(TweensOn(obstacle->model.Get()), 0);
    EXPECT_EQ(log.Count("has no waypoints"), 1);
}

TEST_F(ObstacleTest, TheManagerListsEveryObstacle) {
    Obstacle* a = Make(Obstacle::Type::Fixed, 1.0f);
    Obstacle* b = Make(Obstacle::Type::Oscillation, 1.0f);
    auto* manager = ObstacleManager::Instance();
    // The list is read after a step, once the manager has had a frame to gather the obstacles, and
    // they are expected in the order they were made.
    Step();
    ASSERT_EQ(manager->obstacles.size(), 2u);
    EXPECT_EQ(manager->obstacles[0].Get(), a);
    EXPECT_EQ(manager->obstacles[1].Get(), b);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"

using namespace engine;

namespace {

// Binary-exact steps: 0.25 units a frame at speed 2, so arrivals land on exact frames.
constexpr float kFrame = 0.125f;

// A straight path along x from 0 to 10, control points every 2.5, and a follower at speed 2.
struct FollowerTest : ::testing::Test {
    std::vector<std::string> journal;  // before the engine: handlers may write during its shutdown
    Engine engine;
    Spline* spline = nullptr;
    SplineFollower* follower = nullptr;

    void SetUp() override {
        spline = GameObject::Create("path")->AddComponent<Spline>();
        spline->SetType(SplineType::Linear);
        spline->SetPoints({{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}, {7.5f, 0, 0}, {10, 0, 0}});
        follower = GameObject::Create("rider")->AddComponent<SplineFollower>();
        follower->followSpeed = 2.0f;
        follower->SetSpline(spline);
        follower->onEndReached.Attach([this] { journal.push_back(StrCat("end@", Time::frameCount())); });
        follower->onBeginningReached.Attach([this] { journal.push_back(StrCat("begin@", Time::frameCount())); });
        follower->onControlPointPassed.Attach([this](int i) { journal.push_back(StrCat("cp", i)); });
    }

    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : journal)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    float x() const { return follower->transform()->position().x; }
};

using Strings = std::vector<std::string>;

TEST_F(FollowerTest, ReachesTheEndAfterLengthOverSpeedAndFiresOnce) {
    // 10 units at 2 per second: 5 s, frame 40.
    engine.Run(39, kFrame);
    EXPECT_TRUE(Only("end").empty());
    EXPECT_NEAR(x(), 9.75f, 1e-4f);
    engine.Run(30, kFrame);
    EXPECT_EQ(Only("end"), Strings{"end@40"});
    EXPECT_EQ(follower->percent(), 1.0f);
    EXPECT_NEAR(x(), 10.0f, 1e-4f);
}

TEST_F(FollowerTest, ControlPointsReportEachIndexInOrder) {
    engine.Run(60, kFrame);
    EXPECT_EQ(Only("cp"), (Strings{"cp1", "cp2", "cp3", "cp4"}));
    // The last point comes before the end event of the same frame.
    EXPECT_EQ(journal.back(), "end@40");
    EXPECT_EQ(journal[journal.size() - 2], "cp4");
}

TEST_F(FollowerTest, TriggersFireOncePerPassInPathOrder) {
    follower->wrapMode = SplineFollower::WrapMode::Loop;
    follower->AddTriggerAtDistance(7.0f, [this] { journal.push_back("t7"); });
    follower->AddTriggerAtDistance(2.0f, [this] { journal.push_back("t2"); });
    follower->AddTrigger(0.5f, [this] { journal.push_back("t5"); });
    // Five units a frame: several places are passed within one frame and must still come in path order.
    follower->followSpeed = 40.0f;
    engine.Run(4, kFrame);  // 20 units: exactly two laps
    EXPECT_EQ(Only("t"), (Strings{"t2", "t5", "t7", "t2", "t5", "t7"}));
    EXPECT_EQ(Only("end").size(), 2u);
    // An open path that loops never passes its first point: it jumps there.
    EXPECT_EQ(Only("cp0").size(), 0u);
}

TEST_F(FollowerTest, WrapModesBehaveAsNamed) {
    struct Case {
        SplineFollower::WrapMode mode;
        float distance;  // after 6 s at 2 per second: 12 units
        SplineDirection direction;
    } cases[] = {
        {SplineFollower::WrapMode::Clamp, 10.0f, SplineDirection::Forward},
        {SplineFollower::WrapMode::Loop, 2.0f, SplineDirection::Forward},
        {SplineFollower::WrapMode::PingPong, 8.0f, SplineDirection::Backward},
    };
    for (const Case& c : cases) {
        follower->SetPercent(0.0f);
        follower->direction = SplineDirection::Forward;
        follower->wrapMode = c.mode;
        engine.Run(48, kFrame);
        EXPECT_NEAR(follower->distance(), c.distance, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(x(), c.distance, 1e-3f);
        EXPECT_EQ(follower->direction, c.direction);
    }
    // Ping-pong comes back to the start and reports it, then the points on the way out again.
    journal.clear();
    engine.Run(56, kFrame);  // 14 units: back 8 to the start, out 6
    EXPECT_EQ(Only("begin").size(), 1u);
    EXPECT_EQ(Only("cp"), (Strings{"cp3", "cp2", "cp1", "cp0", "cp1", "cp2"}));
}

TEST_F(FollowerTest, BackwardFromTheEndReachesTheBeginning) {
    follower->SetPercent(1.0f);
    follower->direction = SplineDirection::Backward;
    engine.Run(60, kFrame);
    EXPECT_EQ(Only("begin"), Strings{"begin@40"});
    EXPECT_EQ(Only("cp"), (Strings{"cp3", "cp2", "cp1", "cp0"}));
    EXPECT_TRUE(Only("end").empty());
}

TEST_F(FollowerTest, ClosedLoopPassesItsFirstPointAtTheSeam) {
    spline->SetPoints({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
    spline->SetClosed(true);  // 20 long
    follower->wrapMode = SplineFollower::WrapMode::Loop;
    follower->SetPercent(0.0f);
    engine.Run(100, kFrame);  // 25 units
    EXPECT_EQ(Only("cp"), (Strings{"cp1", "cp2", "cp3", "cp0", "cp1"}));
    EXPECT_NEAR(follower->distance(), 5.0f, 1e-3f);
}

TEST_F(FollowerTest, PauseTimeScaleAndJumpsMoveNothingAndFireNothing) {
    engine.Run(8, kFrame);
    follower->follow = false;
    engine.Run(10, kFrame);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    follower->follow = true;
    Time::SetTimeScale(0.0f);
    engine.Run(10, kFrame);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    Time::SetTimeScale(1.0f);

    // Jumps place the object at once and skip the places in between.
    follower->SetDistance(9.0f);
    EXPECT_NEAR(x(), 9.0f, 1e-4f);
    EXPECT_NEAR(follower->percent(), 0.9f, 1e-5f);
    follower->SetPercent(0.25f);
    EXPECT_NEAR(follower->distance(), 2.5f, 1e-4f);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    EXPECT_TRUE(Only("cp").empty());
    // Sitting on a control point after a jump does not fire it; leaving it does not either.
    engine.Run(2, kFrame);
    EXPECT_TRUE(Only("cp").empty());
    follower->SetDistance(-4.0f);
    EXPECT_EQ(follower->percent(), 0.0f);
}

TEST_F(FollowerTest, AHandlerThatPausesStopsTheFollowerOnThePoint) {
    // Serving points: the follower halts exactly where the point is, even in a long frame.
    follower->onControlPointPassed.Attach([this](int i) {
        if (i == 2) follower->follow = false;
    });
    follower->followSpeed = 48.0f;
    engine.Step(kFrame);  // six units: over points 1 and 2 in one frame
    follower->followSpeed = 2.0f;
    engine.Run(20, kFrame);
    EXPECT_NEAR(x(), 5.0f, 1e-4f);
    EXPECT_EQ(Only("cp"), (Strings{"cp1", "cp2"}));
    follower->follow = true;
    engine.Run(30, kFrame);
    EXPECT_EQ(Only("cp"), (Strings{"cp1", "cp2", "cp3", "cp4"}));
}

TEST_F(FollowerTest, AnEndHandlerCanRestartAndSwitchOffTheFollower) {
    // A delivery run: back to 0.1 and off at the end; on again later for another pass.
    follower->onEndReached.Attach([this] {
        follower->SetPercent(0.1f);
        follower->SetEnabled(false);
    });
    engine.Run(60, kFrame);
    EXPECT_NEAR(x(), 1.0f, 1e-4f);
    follower->SetEnabled(true);
    engine.Run(40, kFrame);  // 9 units from 1, and one more
    EXPECT_EQ(Only("end").size(), 2u);
    EXPECT_NEAR(x(), 1.0f, 1e-4f);
}

TEST_F(FollowerTest, ChangingPathInAHandlerRidesTheNewOne) {
    Spline* branch = GameObject::Create("branch")->AddComponent<Spline>();
    branch->SetType(SplineType::Linear);
    branch->SetPoints({{5, 0, 0}, {5, 0, 4}});
    follower->onControlPointPassed.Attach([&](int i) {
        if (follower->spline() != spline || i != 2) return;
        follower->SetSpline(branch);
        follower->SetPercent(0.0f);
    });
    engine.Run(50, kFrame);
    EXPECT_EQ(follower->spline(), branch);
    EXPECT_EQ(follower->percent(), 1.0f);
    EXPECT_NEAR(follower->transform()->position().z, 4.0f, 1e-4f);
    EXPECT_EQ(Only("end").size(), 1u);
}

TEST_F(FollowerTest, FaceAlongThePathAndKeepPercentWhenThePathGrows) {
    Transform* end = GameObject::Create("end")->transform();
    end->SetPosition({10, 0, 0});
    spline->SetPoints({{0, 0, 0}});
    spline->AddPoint(end);
    engine.Run(20, kFrame);  // 5 units: halfway
    EXPECT_NEAR(follower->percent(), 0.5f, 1e-4f);
    Vector3 facing = follower->transform()->forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    end->SetPosition({20, 0, 0});
    engine.Step(0.0f);
    EXPECT_NEAR(follower->percent(), 0.5f, 1e-4f);
    EXPECT_NEAR(follower->distance(), 10.0f, 1e-3f);
    EXPECT_NEAR(x(), 10.0f, 1e-3f);
}

TEST_F(FollowerTest, DestroyingTheFollowerInATriggerIsSafe) {
    follower->AddTrigger(0.1f, [this] { Object::DestroyImmediate(follower->gameObject()); });
    follower->AddTrigger(0.2f, [this] { journal.push_back("never"); });
    follower->followSpeed = 48.0f;
    engine.Step(kFrame);
    engine.Run(5, kFrame);
    EXPECT_TRUE(journal.empty());
}

}  // namespace

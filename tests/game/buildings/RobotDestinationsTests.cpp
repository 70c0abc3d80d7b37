// The vacuum robot's points: the nearest first, refilled once all are visited.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/buildings/cafe/RobotDestinations.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::RobotDestinations;

// Four points at distances 3, 1, 1 and 5 from the robot at the origin.
class RobotPointsTest : public ::testing::Test {
protected:
    // The order of these members matters: the engine needs the folder's path, and the game objects
    // below are created only once the engine exists. Destruction runs the other way, so the engine
    // goes before its folder.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    engine::Transform* robot = engine::GameObject::Create("Robot")->transform();
    RobotDestinations* destinations = engine::GameObject::Create("Destinations")->AddComponent<RobotDestinations>();
    std::vector<engine::Ref<engine::Transform>> points;

    void SetUp() override {
        const engine::Vector3 at[] = {{3, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 5, 0}};
        for (int i = 0; i < 4; ++i) {
            engine::Transform* t = engine::GameObject::Create("Point " + std::to_string(i))->transform();
            t->SetPosition(at[i]);
            points.emplace_back(t);
        }
        // The points are handed over in index order, which settles the tie between points 1 and 2.
        destinations->AddAvailableTargets(points);
    }
};

// Each call also removes the point it returns. The order is 1, 2 and 0 for the distances 1, 1 and
// 3, which leaves only point 3 at distance 5.
TEST_F(RobotPointsTest, TheNearestIsTakenAndTheFirstWinsATie) {
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), points[1].Get());
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), points[2].Get());
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), points[0].Get());
    EXPECT_EQ(destinations->availableTargets.size(), 1u);
}

// Visits all four points, so the fifth request finds none available. The visited ones move back
// first, then the nearest is taken again: 4 - 1 = 3 remain.
TEST_F(RobotPointsTest, AnEmptyPoolRefillsFromTheVisitedFirst) {
    for (int i = 0; i < 4; ++i) destinations->AddVisitedTarget(destinations->GetAvailableTarget(*robot));
    EXPECT_TRUE(destinations->availableTargets.empty());
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), points[1].Get());
    EXPECT_TRUE(destinations->visitedTargets.empty());
    EXPECT_EQ(destinations->availableTargets.size(), 3u);
}

TEST_F(RobotPointsTest, NothingIsReturnedWithoutPointsOrBeyondTheRange) {
    // A null target is ignored and not stored.
    destinations->AddVisitedTarget(nullptr);
    EXPECT_TRUE(destinations->visitedTargets.empty());
    // Nothing was visited either, so there is nothing to refill from and the result is null.
    destinations->availableTargets.clear();
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), nullptr);
    // Too far to be chosen, even as the only candidate. The point is not dropped, though: it stays
    // in the list.
    points[0]->SetPosition({2048, 0, 0});
    destinations->AddAvailableTargets({points[0]});
    EXPECT_EQ(destinations->GetAvailableTarget(*robot), nullptr);
    EXPECT_EQ(destinations->availableTargets.size(), 1u);
}

// Resets while three points are still available. The visited point is appended, so point 1 ends up
// last although it is the nearest.
TEST_F(RobotPointsTest, AForcedResetBringsTheVisitedBackBehindTheAvailable) {
    destinations->AddVisitedTarget(destinations->GetAvailableTarget(*robot));
    destinations->CheckAvailableTargets(true);
    ASSERT_EQ(destinations->availableTargets.size(), 4u);
    EXPECT_EQ(destinations->availableTargets.back().Get(), points[1].Get());
}

}  // namespace

/*
 * Bakes a navigation mesh from a floor with a wall across it, then checks position sampling, path
 * finding and refused bakes against that mesh. The fixture bakes it before each test body runs.
 * The mesh is reached through static calls, so a test that bakes again or clears it changes what
 * its later queries see. Results come back through hit and path objects that the caller passes in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestLevel.h"

using namespace engine;

namespace {

// The engine is a member, so it exists before SetUp bakes. A failed ASSERT in SetUp makes gtest
// skip the test body, so no test queries a mesh that was not built.
struct NavMeshTest : ::testing::Test {
    Engine engine;
    void SetUp() override { ASSERT_TRUE(NavMesh::Build(navtest::FloorWithWall())); }
};

// Height is ignored: this is the wall's footprint, grown by margin on both axes. With 0.2 it
// covers |x| < 6.2 and |z| < 0.4.
bool InsideWall(const Vector3& p, float margin) {
    return std::fabs(p.x) < navtest::kWallHalfLength + margin && std::fabs(p.z) < navtest::kWallHalfThickness + margin;
}

float PathLength(const NavMeshPath& path) {
    float sum = 0.0f;
    // Starting at 1 gives 0 for an empty path or a single corner.
    for (size_t i = 1; i < path.corners.size(); ++i) sum += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return sum;
}

TEST_F(NavMeshTest, SamplePositionFindsTheFloorAndKeepsClearOfTheWall) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.5f, -4}, hit, 1.0f));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.05f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.position.z, -4.0f, 0.05f);
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, {3, 0.5f, -4}), 1e-4f);

    // Under the wall nothing is walkable, and the floor beside it keeps an agent's radius away.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2.0f));
    EXPECT_GE(std::fabs(hit.position.z), navtest::kWallHalfThickness + 0.4f);
    // The wall's top is no place to stand.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.3f));
    EXPECT_FALSE(hit.hit);
    // Beyond the floor's edge, out of reach.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 14}, hit, 2.0f));
}

TEST_F(NavMeshTest, PathsGoRoundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight line has two corners, so a detour needs at least a third.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.05f);
    // Round an end of the wall: at least the two legs to the gap at x = 6.5.
    EXPECT_GT(PathLength(path), 2.0f * std::sqrt(6.5f * 6.5f + 5.0f * 5.0f) - 0.5f);
    // Each leg is sampled about every twentieth of its length, so a leg that cuts through the wall
    // is caught even when both its corners lie outside.
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(InsideWall(Vector3::Lerp(path.corners[i - 1], path.corners[i], t), 0.2f));
}

TEST_F(NavMeshTest, AnIslandGivesAPartialPathAndNoMeshNoPath) {
    std::vector<NavMeshBuildSource> level = navtest::FloorWithWall();
    // The island spans x = 27 to 33 while the floor ends at x = 10, so nothing joins them.
    level.push_back(NavMeshBuildSource::Box({30, -0.1f, 0}, {6, 0.2f, 6}));
    ASSERT_TRUE(NavMesh::Build(level));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.0f);

    NavMesh::Clear();
    // The path still holds the partial result from above, so this also checks that a failed call
    // empties it.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -5}, hit, 1.0f));
}

TEST_F(NavMeshTest, MeshSourcesAreWalkableFromTheirClockwiseSide) {
    // A 10 by 10 quad seen from above, wound clockwise: walkable.
    std::vector<Vector3> quad{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    // The matrix moves the quad to x = 50 to 60 at height 1, far from the fixture's floor, so a
    // hit at x = 55 can only come from this bake.
    ASSERT_TRUE(NavMesh::Build({NavMeshBuildSource::Mesh(quad, {0, 1, 2, 0, 2, 3}, Matrix4x4::Translate({50, 1, 0}))}));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({55, 1, 5}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.1f);

    // Wound the other way it faces down: nothing to walk on, so the bake fails and the mesh stays.
    LogCapture log;
    // Swapping the last two indices of each triangle reverses its winding.
    EXPECT_FALSE(NavMesh::Build({NavMeshBuildSource::Mesh(quad, {0, 2, 1, 0, 3, 2})}));
    EXPECT_TRUE(log.Contains("nothing is walkable"));
    EXPECT_TRUE(NavMesh::SamplePosition({55, 1, 5}, hit, 0.5f));
}

TEST_F(NavMeshTest, BadInputIsRefusedWithTheReasonAndKeepsTheMesh) {
    NavMeshBuildSettings noCells;
    noCells.cellSize = 0.0f;
    NavMeshBuildSettings tiny;
    // At this size the 20 unit floor would need 20,000 cells along each side.
    tiny.cellSize = 0.001f;
    struct Case {
        std::vector<NavMeshBuildSource> sources;
        NavMeshBuildSettings settings;
        const char* reason;
    } cases[] = {
        {navtest::FloorWithWall(), noCells, "cellSize"},
        {{}, {}, "no geometry"},
        {{NavMeshBuildSource::Mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2})}, {}, "index outside"},
        {{NavMeshBuildSource::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1})}, {}, "three indices"},
        {navtest::FloorWithWall(), tiny, "raise cellSize"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count at that case's own single error.
        LogCapture log;
        EXPECT_FALSE(NavMesh::Build(c.sources, c.settings));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.reason)) << c.reason;
    }
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, -4}, hit, 1.0f));
}

}  // namespace

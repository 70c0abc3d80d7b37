/*
 * Walks NavMeshAgents over a small test floor with a wall across its middle and checks how they
 * move, turn, stop and keep apart. The mesh is built before the agents are made, except where a
 * test clears it on purpose. Tests then set destinations, step the engine sixty times per
 * simulated second and read the transforms and velocities. The mesh is reached through static
 * calls, so building or clearing it affects agents that already exist. The last test compares two
 * whole runs for exact equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/engine/navigation/NavTestLevel.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AgentTest : ::testing::Test {
    Engine engine;

    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a missing mesh.
    void SetUp() override { ASSERT_TRUE(NavMesh::Build(navtest::FloorWithWall())); }

    // The position is set before the component is added, so the agent starts on the mesh at that
    // point and not at the origin.
    NavMeshAgent* MakeAgent(const Vector3& at) {
        GameObject* go = GameObject::Create("agent");
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

// Drops the height, so that a small gap between the mesh and the floor does not count as distance.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

TEST_F(AgentTest, WalksRoundTheWallWithinItsSpeedAndAcceleration) {
    struct Case {
        // Braking from speed v takes v * v / (2 * acceleration): 3.5 at 5 needs 1.225, which fits
        // into a stopping distance of 1.5 but not into 0.1, so there the braking has to begin
        // further out. From 11 it would take 12.1, more than the 10 between start and goal in a
        // straight line.
        float speed, acceleration, stopping;
    } cases[] = {{3.5f, 5.0f, 0.1f}, {3.5f, 5.0f, 1.5f}, {11.0f, 5.0f, 0.4f}};  // the last must brake early
    for (const Case& c : cases) {
        const float stopping = c.stopping;
        NavMeshAgent* agent = MakeAgent({0, 0, -5});
        agent->SetSpeed(c.speed);
        agent->SetAcceleration(c.acceleration);
        agent->SetStoppingDistance(stopping);
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
        Transform* t = agent->transform();
        Vector3 last = t->position();
        Vector3 lastVelocity = Vector3::zero;
        float farthestSide = 0.0f;
        bool inside = false;
        for (int frame = 1; frame <= 900; ++frame) {
            engine.Step(kFrame);
            Vector3 now = t->position();
            // Never faster than its speed, never a change of velocity beyond its acceleration.
            EXPECT_LE(Vector3::Distance(last, now), c.speed * kFrame * 1.001f) << frame;
            EXPECT_LE(agent->velocity().magnitude(), c.speed * 1.001f);
            // Compares the vectors and not their lengths, so turning counts as well as speeding
            // up. At 5 the limit is 5 / 60, or about 0.083 a frame.
            EXPECT_LE((agent->velocity() - lastVelocity).magnitude(), c.acceleration * kFrame * 1.01f) << frame;
            // From rest it gathers speed at its acceleration.
            if (frame <= 10) {
                // After ten frames this is about 0.83, far below both top speeds, so the cap does
                // not yet play a part.
                EXPECT_NEAR(agent->velocity().magnitude(), c.acceleration * kFrame * frame, 0.02f) << frame;
            }
            // The wall is grown by 0.3 on each axis to allow for the agent's body. Both conditions
            // must hold for a hit, as passing beyond the end of the wall at z near 0 is allowed.
            EXPECT_FALSE(std::fabs(now.x) < navtest::kWallHalfLength + 0.3f &&
                         std::fabs(now.z) < navtest::kWallHalfThickness + 0.3f)
                << "through the wall at frame " << frame;
            farthestSide = std::max(farthestSide, std::fabs(now.x));
            // Once inside its stopping distance it brakes there: it never runs out of it again.
            const float toGo = Vector3::Distance(Flat(now), Flat(agent->destination()));
            // Tested before the flag is updated, so the check starts in the frame after the agent
            // first comes within its stopping distance.
            if (inside) {
                EXPECT_LE(toGo, stopping + 0.02f) << "overran at frame " << frame << " speed " << c.speed;
            }
            inside = inside || toGo <= stopping;
            last = now;
            lastVelocity = agent->velocity();
        }
        // The agent has to have gone past the end of the wall, which shows that it took the way
        // round.
        EXPECT_GT(farthestSide, navtest::kWallHalfLength);
        // At rest, within its stopping distance of the destination and not beyond the point.
        EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
        const float left = Vector3::Distance(Flat(t->position()), Flat(agent->destination()));
        EXPECT_LE(left, stopping + 1e-3f) << stopping;
        EXPECT_LE(agent->remainingDistance(), stopping + 1e-3f);
        // Arriving does not clear the path; ResetPath and Warp do.
        EXPECT_TRUE(agent->hasPath());
        EXPECT_GT(t->position().z, 5.0f - stopping - 1e-3f);
        // Removes the agent at once, so the next case starts on an empty floor with nobody at the
        // goal to avoid.
        Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(AgentTest, TurnsTowardsWhereItGoesAtItsAngularSpeed) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -5});
    agent->SetAngularSpeed(90.0f);
    // Faces the agent away at a right angle to its path. At 90 degrees a second the turn takes 60
    // frames, so the 90 below leave half a second to spare.
    agent->transform()->SetRotation(Quaternion::LookRotation(Vector3::back));
    agent->SetDestination({5, 0, -5});  // straight along +x: a quarter turn
    Quaternion previous = agent->transform()->rotation();
    for (int frame = 0; frame < 90; ++frame) {
        engine.Step(kFrame);
        Quaternion now = agent->transform()->rotation();
        // The limit is 90 / 60 = 1.5 degrees a frame, plus a little for rounding.
        EXPECT_LE(Quaternion::Angle(previous, now), 90.0f * kFrame + 0.01f);
        previous = now;
    }
    EXPECT_NEAR(Vector3::Angle(agent->transform()->forward(), Vector3::right), 0.0f, 1.0f);
}

TEST_F(AgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    engine.Run(10, kFrame);
    // The point lies 0.3 above the floor, and the agent is put down on the mesh below it.
    ASSERT_TRUE(agent->Warp({4, 0.3f, 7}));
    Vector3 p = agent->transform()->position();
    EXPECT_NEAR(p.x, 4.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.1f);
    EXPECT_NEAR(p.z, 7.0f, 0.05f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    // The old destination was on the way to z = 5. Standing still for 30 frames shows that it no
    // longer pulls the agent.
    engine.Run(30, kFrame);
    EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), p), 0.0f, 0.01f);
    // Too far from the mesh: refused, and the agent stays.
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_NEAR(agent->transform()->position().x, 4.0f, 0.05f);
}

TEST_F(AgentTest, ADestinationOffTheMeshGoesToItsNearestPoint) {
    struct Case {
        Vector3 asked;
        Vector3 nearest;  // roughly: the floor's edge is eroded by the radius
    } cases[] = {
        {{2, 0, 30}, {2, 0, 9.5f}},
        {{2, 5, -40}, {2, 0, -9.5f}},
        {{-3, 1, 0}, {-3, 0, -0.7f}},  // inside the wall, the south side is as near as the north
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = MakeAgent({-3, 0, -5});
        // A point off the mesh is accepted, and destination() then gives the point on the mesh
        // that was chosen instead.
        ASSERT_TRUE(agent->SetDestination(c.asked));
        Vector3 d = agent->destination();
        EXPECT_NEAR(d.x, c.nearest.x, 0.3f);
        // Compares z without its sign, because the point inside the wall may go to either side.
        EXPECT_NEAR(std::fabs(d.z), std::fabs(c.nearest.z), 0.3f);
        engine.Run(600, kFrame);
        // The agent must reach the point that destination() named, not just come near the one
        // asked for.
        EXPECT_LT(Vector3::Distance(agent->transform()->position(), d), 0.05f);
        Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(AgentTest, StoppedAgentsAndAStoppedClockStandStill) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    engine.Run(30, kFrame);
    Time::SetTimeScale(0.0f);
    Vector3 frozen = agent->transform()->position();
    engine.Run(30, kFrame);
    // With the clock stopped the position must be exactly the same, so no tolerance is used.
    EXPECT_EQ(agent->transform()->position(), frozen);
    Time::SetTimeScale(1.0f);

    // Stopped: it brakes at its acceleration, then stands with its path kept.
    agent->SetIsStopped(true);
    // Read before the next step, while the agent still has the speed it will brake from.
    const float speed = agent->velocity().magnitude();
    engine.Run(60, kFrame);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    Vector3 halted = agent->transform()->position();
    // The agent has not moved since frozen was taken, so this is its braking distance. It must be
    // at least v * v / (2 * acceleration), less 0.05: a speed of 3 and an acceleration of 6 would
    // need 0.75. An agent that halted on the spot would fail.
    EXPECT_GE(Vector3::Distance(frozen, halted), speed * speed / (2.0f * agent->acceleration()) - 0.05f);
    engine.Run(30, kFrame);
    EXPECT_EQ(agent->transform()->position(), halted);
    EXPECT_TRUE(agent->hasPath());
    // The path was kept, so lifting the stop is enough to carry on to x = 5 without a new
    // SetDestination.
    agent->SetIsStopped(false);
    engine.Run(300, kFrame);
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.05f);

    // Reset: no path, and it stays put.
    agent->SetDestination({-5, 0, -5});
    engine.Run(20, kFrame);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the destination reads as the agent's own position.
    EXPECT_EQ(agent->destination(), agent->nextPosition());
    // Leaves a second for braking before the rest position is taken, which then has to hold
    // exactly.
    engine.Run(60, kFrame);
    Vector3 rest = agent->transform()->position();
    engine.Run(30, kFrame);
    EXPECT_EQ(agent->transform()->position(), rest);
}

TEST_F(AgentTest, AgentsWaitForAMeshAndWarnOnce) {
    // Removes the mesh that SetUp built, so the agent below is created with nothing to stand on.
    NavMesh::Clear();
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    EXPECT_FALSE(agent->isOnNavMesh());
    // Without a mesh the destination is infinite, so it cannot be mistaken for a real point.
    EXPECT_TRUE(std::isinf(agent->destination().x));
    {
        LogCapture log;
        EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
        // The second refusal adds no warning, so a script that retries each frame does not fill
        // the log.
        EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
        EXPECT_EQ(log.Count("not on a navigation mesh", LogLevel::Warning), 1);
    }
    engine.Run(5, kFrame);
    ASSERT_TRUE(NavMesh::Build(navtest::FloorWithWall()));
    // Building a mesh picks up the agent that was waiting; it does not have to be created again or
    // enabled anew.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({-4, 0, -5}));
    engine.Run(200, kFrame);
    EXPECT_NEAR(agent->transform()->position().x, -4.0f, 0.05f);

    // Rebuilding keeps agents where they are and on their way.
    agent->SetDestination({4, 0, -5});
    engine.Run(30, kFrame);
    Vector3 before = agent->transform()->position();
    ASSERT_TRUE(NavMesh::Build(navtest::FloorWithWall()));
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), before), 0.05f);
    // No new destination is set after the rebuild, so the agent has to finish the walk it had
    // begun.
    engine.Run(300, kFrame);
    EXPECT_NEAR(agent->transform()->position().x, 4.0f, 0.05f);
}

TEST_F(AgentTest, ScriptsThatMoveTheObjectMoveTheAgent) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    engine.Run(20, kFrame);
    agent->transform()->SetPosition({-5, 0, 5});  // the far side of the wall
    // One step is enough for the agent to take over the position the script gave its object.
    engine.Step(kFrame);
    EXPECT_GT(agent->nextPosition().z, 4.5f);
    // The destination outlives the move. The agent needs a new way from behind the wall back to
    // (5, 0, -5), hence the long run.
    engine.Run(900, kFrame);
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(agent->transform()->position().z, -5.0f, 0.05f);

    // With updatePosition off the agent walks but the object stays.
    agent->SetUpdatePosition(false);
    agent->SetDestination({0, 0, -8});
    engine.Run(200, kFrame);
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(agent->nextPosition().z, -8.0f, 0.05f);
    agent->SetUpdatePosition(true);
    // When the link is restored, the object catches up with the agent in a single step, from z =
    // -5 to z = -8.
    engine.Step(kFrame);
    EXPECT_NEAR(agent->transform()->position().z, -8.0f, 0.05f);
}

TEST_F(AgentTest, ManyAgentsAllFindAPlace) {
    // More agents than the first crowd holds: it grows, and nobody loses their way.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        // x grows by 0.2 with each agent, from -9 to 6.8, and z by 1.5 after every twenty, from -9
        // to -4.5. Neighbours stand so close together that avoidance is switched off to stop them
        // pushing each other.
        NavMeshAgent* a = MakeAgent({-9.0f + 0.2f * (i % 90), 0, -9.0f + 1.5f * (i / 20)});
        a->SetObstacleAvoidanceType(ObstacleAvoidanceType::NoObstacleAvoidance);
        agents.push_back(a);
        // Just the first agent walks; the others fill the crowd and have to stay on the mesh.
        if (i == 0) a->SetDestination({-8, 0, 8});
    }
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    engine.Run(900, kFrame);
    EXPECT_LT(Vector3::Distance(agents[0]->transform()->position(), {-8, 0, 8}), 0.05f);
    // Disabling takes the agent off the mesh, and enabling puts it back without a Warp.
    agents[5]->SetEnabled(false);
    EXPECT_FALSE(agents[5]->isOnNavMesh());
    agents[5]->SetEnabled(true);
    EXPECT_TRUE(agents[5]->isOnNavMesh());
}

// Customers heading for one counter: without avoidance they all reach it, walking through each other;
// with it they hold each other off, as before.
TEST_F(AgentTest, AgentsWithoutAvoidanceWalkThroughEachOther) {
    constexpr auto kNone = ObstacleAvoidanceType::NoObstacleAvoidance;
    constexpr auto kHigh = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    constexpr float kStopping = 0.2f;
    const Vector3 point{0, 0, -5};
    struct Case {
        int agents;
        ObstacleAvoidanceType avoidance;
    } cases[] = {{2, kNone}, {4, kNone}, {2, kHigh}, {4, kHigh}};
    for (const Case& c : cases) {
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < c.agents; ++i) {
            // Spreads the agents evenly over a circle of radius 3 around the point: four of them
            // start at 0, 90, 180 and 270 degrees.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(c.agents);
            NavMeshAgent* a = MakeAgent(point + Vector3{3.0f * std::cos(angle), 0, 3.0f * std::sin(angle)});
            a->SetObstacleAvoidanceType(c.avoidance);
            a->SetStoppingDistance(kStopping);
            ASSERT_TRUE(a->SetDestination(point));
            agents.push_back(a);
        }
        engine.Run(600, kFrame);
        int arrived = 0;
        // Larger than any distance on this floor, so the first pair replaces it.
        float closest = 1e9f;
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 at = Flat(agents[i]->transform()->position());
            if (Vector3::Distance(at, Flat(point)) <= kStopping + 1e-3f) ++arrived;
            // Stopping at j < i compares each pair once and no agent with itself.
            for (size_t j = 0; j < i; ++j)
                closest = std::min(closest, Vector3::Distance(at, Flat(agents[j]->transform()->position())));
        }
        // Two radii: the distance at which two bodies just touch.
        const float across = 2.0f * agents[0]->radius();
        if (c.avoidance == kNone) {
            EXPECT_EQ(arrived, c.agents) << c.agents << " agents";
            // Less than half the touching distance means that the bodies overlap deeply, so they
            // did walk into each other.
            EXPECT_LT(closest, across * 0.5f) << c.agents << " agents";
            for (NavMeshAgent* a : agents) EXPECT_LT(a->velocity().magnitude(), 1e-3f);
        } else {
            // Two agents that both arrived would be at most about 0.4 apart, which holding each
            // other off does not allow here. None arriving is fine too, as they may block one
            // another.
            EXPECT_LE(arrived, 1) << c.agents << " agents";
            EXPECT_GT(closest, across * 0.9f) << c.agents << " agents";
        }
        for (NavMeshAgent* a : agents) Object::DestroyImmediate(a->gameObject());
    }
}

// One agent stands on the point, another walks onto it: only two that both avoid keep apart, and
// one without avoidance neither shoves the other nor is shoved.
TEST_F(AgentTest, AvoidanceOffOnEitherSideMeansNoPush) {
    constexpr auto kNone = ObstacleAvoidanceType::NoObstacleAvoidance;
    constexpr auto kHigh = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    const Vector3 point{4, 0, -5};
    struct Case {
        ObstacleAvoidanceType standing, walking;
    } cases[] = {{kNone, kNone}, {kHigh, kNone}, {kNone, kHigh}, {kHigh, kHigh}};
    for (const Case& c : cases) {
        NavMeshAgent* standing = MakeAgent(point);
        standing->SetObstacleAvoidanceType(c.standing);
        NavMeshAgent* walking = MakeAgent({-4, 0, -5});
        walking->SetObstacleAvoidanceType(c.walking);
        walking->SetStoppingDistance(0.1f);
        ASSERT_TRUE(walking->SetDestination(point));
        // Taken after the agent was placed, so settling onto the mesh does not count as being
        // pushed.
        const Vector3 start = standing->transform()->position();
        engine.Run(400, kFrame);
        const float walkerLeft = Vector3::Distance(Flat(walking->transform()->position()), Flat(point));
        const float standerMoved = Vector3::Distance(standing->transform()->position(), start);
        if (c.standing == kHigh && c.walking == kHigh) {
            // Either one may give way: the walker stops short, or the stander is moved. The sum
            // covers both without saying which.
            EXPECT_GT(walkerLeft + standerMoved, 0.5f);
        } else {
            EXPECT_LE(walkerLeft, 0.1f + 1e-3f) << static_cast<int>(c.standing) << static_cast<int>(c.walking);
            // Much tighter than the walker's limit, because a stander that nobody pushes has no
            // reason to move.
            EXPECT_LT(standerMoved, 1e-4f) << static_cast<int>(c.standing) << static_cast<int>(c.walking);
        }
        Object::DestroyImmediate(standing->gameObject());
        Object::DestroyImmediate(walking->gameObject());
    }
}

// Two fresh engines running the same scene end in the same state, bit for bit.
std::vector<Vector3> RunCrossingScene() {
    // Local to the function, so the engine ends with the call and the second run starts without
    // objects from the first.
    Engine engine;
    NavMesh::Build(navtest::FloorWithWall());
    std::vector<NavMeshAgent*> agents;
    // Even agents start at z = -6 and odd ones at z = 6, each heading for the mirrored point:
    // agent 0 goes from (-7, -6) to (7, 6). Their ways cross near the wall, so any dependence on
    // leftover state has many chances to show.
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("agent");
        go->transform()->SetPosition({-7.0f + 2.5f * i, 0, i % 2 ? 6.0f : -6.0f});
        NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
        a->SetDestination({7.0f - 2.5f * i, 0, i % 2 ? -6.0f : 6.0f});
        agents.push_back(a);
    }
    engine.Run(400, kFrame);
    // Position and velocity are added in turn, which gives twelve vectors for the six agents.
    std::vector<Vector3> out;
    for (NavMeshAgent* a : agents) {
        out.push_back(a->transform()->position());
        out.push_back(a->velocity());
    }
    return out;
}

TEST(AgentDeterminism, IdenticalRunsForIdenticalInputs) {
    std::vector<Vector3> first = RunCrossingScene();
    std::vector<Vector3> second = RunCrossingScene();
    // Stops the test here if the sizes differ, since the loop uses the first size to index both
    // vectors.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compares the plain floats one by one, so the result does not depend on how Vector3
        // defines equality.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace

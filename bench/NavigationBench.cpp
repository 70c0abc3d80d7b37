// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   one frame of 100 agents walking across a walled floor   vs  a bare Detour crowd of the same 100
// Both walk the same baked mesh with the same agent settings; each agent turns back when it arrives,
// so every measured frame steers, avoids and re-paths. Goal: the engine at most 1.2x the crowd.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace {

constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;

// A 40 by 40 floor with three staggered walls across it.
std::vector<engine::NavMeshBuildSource> Level() {
    using engine::NavMeshBuildSource;
    using engine::Quaternion;
    return {
        NavMeshBuildSource::Box({0, -0.1f, 0}, {40, 0.2f, 40}),
        NavMeshBuildSource::Box({-6, 1, -6}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
        NavMeshBuildSource::Box({6, 1, 0}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
        NavMeshBuildSource::Box({-6, 1, 6}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
    };
}

// Agent i starts in a row near one edge and walks to its spot in a row near the other.
engine::Vector3 Home(int i) { return {-18.0f + 0.36f * i, 0, -16.0f - (i % 3)}; }
engine::Vector3 Away(int i) { return {18.0f - 0.36f * i, 0, 16.0f + (i % 3)}; }

// ---- the engine: agents on objects, and a script that sends each back when it arrives

struct Shuttle : engine::Behaviour {
    engine::NavMeshAgent* agent = nullptr;
    engine::Vector3 a, b;
    bool toB = true;
    void Update() override {
        if (agent->pathPending() || agent->remainingDistance() > 0.5f) return;
        toB = !toB;
        agent->SetDestination(toB ? b : a);
    }
};

void BM_EngineFrame100Agents(benchmark::State& state) {
    engine::Engine engine;
    engine::NavMesh::Build(Level());
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("agent");
        go->transform()->SetPosition(Home(i));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* shuttle = go->AddComponent<Shuttle>();
        shuttle->agent = agent;
        shuttle->a = Home(i);
        shuttle->b = Away(i);
        agent->SetDestination(Away(i));
    }
    engine.Run(kWarmFrames, kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_EngineFrame100Agents);

// ---- the anchor: the same crowd driven by hand

struct RawCrowd {
    engine::BakedNavMesh baked;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<int> index;
    std::vector<bool> toB;

    RawCrowd() {
        std::string error;
        engine::NavMeshBuilder::Build(Level(), {}, baked, error);
        query = dtAllocNavMeshQuery();
        query->init(baked.mesh.get(), 2048);
        crowd = dtAllocCrowd();
        crowd->init(128, 1.0f, baked.mesh.get());
        const unsigned char rings[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams p;
            std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
            p.velBias = 0.5f;
            p.adaptiveDivs = rings[i][0];
            p.adaptiveRings = rings[i][1];
            p.adaptiveDepth = rings[i][2];
            crowd->setObstacleAvoidanceParams(i, &p);
        }
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 6.0f;
        params.pathOptimizationRange = 15.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 3;
        for (int i = 0; i < kAgents; ++i) {
            float at[3] = {Home(i).x, Home(i).y, Home(i).z};
            index.push_back(crowd->addAgent(at, &params));
            toB.push_back(true);
            Send(i, Away(i));
        }
    }
    ~RawCrowd() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    void Send(int i, const engine::Vector3& target) {
        const float extents[3] = {2, 4, 2};
        float p[3] = {target.x, target.y, target.z}, nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(p, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(index[i], ref, nearest);
    }

    void Frame() {
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(index[i]);
            if (a->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
            const float* target = a->corridor.getTarget();
            float dx = target[0] - a->npos[0], dz = target[2] - a->npos[2];
            if (dx * dx + dz * dz > 0.25f) continue;
            toB[i] = !toB[i];
            Send(i, toB[i] ? Away(i) : Home(i));
        }
        crowd->update(kFrame, nullptr);
    }
};

void BM_RawDetourCrowd100Agents(benchmark::State& state) {
    RawCrowd raw;
    for (int i = 0; i < kWarmFrames; ++i) raw.Frame();
    for (auto _ : state) {
        raw.Frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_RawDetourCrowd100Agents);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv, {{"BM_EngineFrame100Agents", "BM_RawDetourCrowd100Agents"}});
}

// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   one frame of 100 agents walking across a walled floor   vs  a bare Detour crowd of the same 100
//   the same frame with avoidance off (no anchor: compared before and after a crowd change)
// Both walk the same baked mesh with the same agent settings (the crowd is bench/RawCrowd.cpp's);
// each agent turns back when it arrives, so every measured frame steers, avoids and re-paths.
// Goal: the engine at most 1.2x the crowd.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/RatioReporter.h"
#include "bench/RawCrowd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

constexpr int kAgents = zsbench::kCrowdAgents;
constexpr float kFrame = zsbench::kCrowdFrame;
constexpr int kWarmFrames = zsbench::kCrowdWarmFrames;

using zsbench::CrowdAway;
using zsbench::CrowdHome;
using zsbench::CrowdLevel;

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

void RunEngineFrames(benchmark::State& state, engine::ObstacleAvoidanceType avoidance) {
    engine::Engine engine;
    engine::NavMesh::Build(CrowdLevel());
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("agent");
        go->transform()->SetPosition(CrowdHome(i));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetObstacleAvoidanceType(avoidance);
        auto* shuttle = go->AddComponent<Shuttle>();
        shuttle->agent = agent;
        shuttle->a = CrowdHome(i);
        shuttle->b = CrowdAway(i);
        agent->SetDestination(CrowdAway(i));
    }
    engine.Run(kWarmFrames, kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kAgents);
}

void BM_EngineFrame100Agents(benchmark::State& state) {
    RunEngineFrames(state, engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance);
}
BENCHMARK(BM_EngineFrame100Agents);

// The same walk with avoidance off: the agents pass through each other.
void BM_EngineFrame100AgentsNoAvoidance(benchmark::State& state) {
    RunEngineFrames(state, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
}
BENCHMARK(BM_EngineFrame100AgentsNoAvoidance);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv, {{"BM_EngineFrame100Agents", "BM_RawDetourCrowd100Agents"}});
}

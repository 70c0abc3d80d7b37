// Character figures beside the crowd anchor (run by hand: release build, one pinned core).
//   one frame of 100 characters (Character, CharacterAnimator, NavMeshAgent and a shuttling brain)
//   vs  a bare Detour crowd of the same 100 (bench/RawCrowd.cpp)
// Goal: at most 1.5 x the crowd plus 0.2 ms a frame; allocations per steady frame are reported.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "bench/RawCrowd.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterBrainBase.h"

namespace {

using Game::Scripts::CharacterAnimator;

// Walks between its two points like the anchor's agents, writing "Velocity" every frame.
class ShuttleBrain : public Game::Scripts::CharacterBrainBase {
public:
    engine::Vector3 a, b;
    bool toB = true;
    CharacterAnimator* animator = nullptr;

    void InitProperties() override {}  // no wallet or layers in the bench
    void Movement() override {}
    void OnCharacterLevelUpgrade(const CharacterItemPtr&) override {}
    void Logic() override {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        animator->SetVelocity(agent->velocity().magnitude());
        if (agent->pathPending() || agent->remainingDistance() > 0.5f) return;
        toB = !toB;
        agent->SetDestination(toB ? b : a);
    }
};

void BM_Characters100Agents(benchmark::State& state) {
    engine::Engine engine;
    engine::NavMesh::Build(zsbench::CrowdLevel());
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("worker");
        go->transform()->SetPosition(zsbench::CrowdHome(i));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* animator = go->AddComponent<CharacterAnimator>();
        animator->animator = go->AddComponent<engine::Animator>();
        auto* character = go->AddComponent<Game::Scripts::Character>();
        character->characterAnimator = animator;
        auto* brain = go->AddComponent<ShuttleBrain>();
        brain->navMeshAgent = agent;
        brain->animator = animator;
        brain->_character = character;
        brain->a = zsbench::CrowdHome(i);
        brain->b = zsbench::CrowdAway(i);
        agent->SetDestination(brain->b);
    }
    engine.Run(zsbench::kCrowdWarmFrames, zsbench::kCrowdFrame);
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(zsbench::kCrowdFrame); });
    for (auto _ : state) engine.Step(zsbench::kCrowdFrame);
    state.SetItemsProcessed(state.iterations() * zsbench::kCrowdAgents);
}
BENCHMARK(BM_Characters100Agents);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv, {{"BM_Characters100Agents", "BM_RawDetourCrowd100Agents"}});
}

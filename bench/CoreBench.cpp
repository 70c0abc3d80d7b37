// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   frame of 10,000 updating behaviours   vs  virtual calls over 10,000 heap objects
//   routine resumed every frame           vs  a bare C++20 coroutine resume
//   routine parked on a timer, per frame  vs  a bare resume
//   start and finish a routine            vs  a bare create, resume and destroy
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/RoutineScheduler.h"
#include "bench/RatioReporter.h"

namespace {

constexpr int kBehaviours = 10000;

struct Counter : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct Bare : BareBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_EngineFrame10kBehaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("b")->AddComponent<Counter>();
    engine.Step(0.0f);
    for (auto _ : state) engine.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame10kBehaviours);

void BM_BareVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> objects;
    for (int i = 0; i < kBehaviours; ++i) objects.push_back(std::make_unique<Bare>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareVirtualLoop10k);

// ---- routines

struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

BareTask BareLoop(int* n) {
    for (;;) {
        ++*n;
        co_await std::suspend_always{};
    }
}

BareTask BareOnce(int* n) {
    ++*n;
    co_return;
}

struct Host : engine::MonoBehaviour {};

engine::Routine EveryFrame(int* n) {
    for (;;) {
        ++*n;
        co_await engine::NextFrame();
    }
}

engine::Routine Parked() { co_await engine::WaitForSeconds(1e9f); }

engine::Routine Once(int* n) {
    ++*n;
    co_return;
}

void BM_RoutineResumedEveryFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    host->StartCoroutine(EveryFrame(&n));
    for (auto _ : state) engine.Step(0.0f);
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_RoutineResumedEveryFrame);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject::Create("h")->AddComponent<Host>();
    engine.GetSubsystem<engine::RoutineScheduler>();
    for (auto _ : state) engine.Step(0.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_BareCoroutineResume(benchmark::State& state) {
    int n = 0;
    BareTask t = BareLoop(&n);
    for (auto _ : state) t.h.resume();
    t.h.destroy();
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_BareCoroutineResume);

void BM_RoutineParkedOnTimer(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(Parked());
    for (auto _ : state) engine.Step(0.0f);
}
BENCHMARK(BM_RoutineParkedOnTimer);

void BM_RoutineStartAndFinish(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    for (auto _ : state) host->StartCoroutine(Once(&n));
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_RoutineStartAndFinish);

void BM_BareCreateResumeDestroy(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareTask t = BareOnce(&n);
        t.h.resume();
        t.h.destroy();
    }
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_BareCreateResumeDestroy);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv,
                                  {{"BM_EngineFrame10kBehaviours", "BM_BareVirtualLoop10k"},
                                   {"BM_RoutineResumedEveryFrame", "BM_BareCoroutineResume"},
                                   {"BM_RoutineParkedOnTimer", "BM_BareCoroutineResume"},
                                   {"BM_EmptyFrame", "BM_BareCoroutineResume"},
                                   {"BM_RoutineStartAndFinish", "BM_BareCreateResumeDestroy"}});
}

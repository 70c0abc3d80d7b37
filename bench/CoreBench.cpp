// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   frame of 10,000 updating behaviours   vs  virtual calls over 10,000 heap objects
//   1,000 routines resumed every frame    vs  1,000 bare C++20 coroutine resumes, and vs 1,000
//                                             Boost.Coroutine2 resumes (a stackful library's cost)
//   1,000 routines parked on timers       vs  1,000 bare resumes (goal: under half)
//   start and finish a routine            vs  a bare create, resume and destroy
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#if ZS_BENCH_BOOST_COROUTINE2
// GCC 12 warns inside Boost.Coroutine2's own control block once it is inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/coroutine2/all.hpp>
#pragma GCC diagnostic pop
#endif

#include "bench/AllocationCounter.h"
#include "bench/BareObjects.h"
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/RoutineScheduler.h"

namespace {

// Shared by the engine frames and the bare loop, so that their ratio compares equal numbers of
// updates.
constexpr int kBehaviours = 10000;

// Does as little as an update can while still writing memory, so the figure is mostly the engine's
// cost of reaching each behaviour.
struct Counter : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Every behaviour gets its own object, so this figure includes the cost of walking 10,000 objects;
// the next benchmark removes that part.
void BM_EngineFrame10kBehaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("b")->AddComponent<Counter>();
    // One untimed frame takes the first-frame work out of both the allocation count and the
    // timing. A step of 0 runs a frame without advancing time.
    engine.Step(0.0f);
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(0.0f); });
    for (auto _ : state) engine.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame10kBehaviours);

// The same behaviours on one object: allocated back to back, as the anchor's objects are.
void BM_EngineFrame10kBehavioursOneObject(benchmark::State& state) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("b");
    for (int i = 0; i < kBehaviours; ++i) go->AddComponent<Counter>();
    engine.Step(0.0f);
    for (auto _ : state) engine.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame10kBehavioursOneObject);

// The floor for the engine frames: the same number of calls through base pointers, with no engine
// around them.
void BM_BareVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<zsbench::BareBase>> objects;
    for (int i = 0; i < kBehaviours; ++i) objects.push_back(zsbench::MakeBare());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        // Makes the compiler treat memory as observed after each pass, so the updates cannot be
        // merged across passes or dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareVirtualLoop10k);

// ---- routines

struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not start on creation, so the first resume runs it from the top.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the finished coroutine's frame alive, so the handle stays valid until destroy is
        // called. Without this suspension the frame would free itself, and the explicit destroy
        // would free it twice.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // A plain handle with no destructor behind it. Copies of the task share one frame, and exactly
    // one of them must destroy it.
    std::coroutine_handle<promise_type> h;
};

// Never finishes. Each resume adds one to the count and stops at the co_await, where the frame may
// be destroyed.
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

// A wait of 1e9 seconds is over 31 years, and the benchmark steps by 0, so the timer never falls
// due.
engine::Routine Parked() { co_await engine::WaitForSeconds(1e9f); }

engine::Routine Once(int* n) {
    ++*n;
    co_return;
}

// Routine figures use 1,000 routines a frame, so the frame's own fixed cost does not dominate.
constexpr int kRoutines = 1000;

// The routines share one counter, so after the run n reflects every resume; handing it to
// DoNotOptimize keeps that work from being discarded.
void BM_1kRoutinesResumedEveryFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    for (int i = 0; i < kRoutines; ++i) host->StartCoroutine(EveryFrame(&n));
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(0.0f); });
    for (auto _ : state) engine.Step(0.0f);
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_1kRoutinesResumedEveryFrame);

void BM_1kBareCoroutineResumes(benchmark::State& state) {
    int n = 0;
    std::vector<BareTask> tasks;
    for (int i = 0; i < kRoutines; ++i) tasks.push_back(BareLoop(&n));
    for (auto _ : state)
        for (auto& t : tasks) t.h.resume();
    // The loops never end by themselves, so their frames have to be freed by hand, outside the
    // timed part.
    for (auto& t : tasks) t.h.destroy();
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_1kBareCoroutineResumes);

#if ZS_BENCH_BOOST_COROUTINE2
void BM_1kBoostCoroutine2Resumes(benchmark::State& state) {
    using Coroutine = boost::coroutines2::coroutine<void>;
    int n = 0;
    std::vector<Coroutine::pull_type> tasks;
    // Room for all of them up front, so the vector never moves live coroutines while it grows.
    tasks.reserve(kRoutines);
    // Each coroutine gets a stack of 16 KiB, about 16 MB for the 1,000. Constructing a pull_type
    // runs the body to its first yield, so that first increment happens before timing starts.
    for (int i = 0; i < kRoutines; ++i)
        tasks.emplace_back(boost::coroutines2::fixedsize_stack(16 * 1024), [&n](Coroutine::push_type& yield) {
            for (;;) {
                ++n;
                yield();
            }
        });
    for (auto _ : state)
        for (auto& t : tasks) t();
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_1kBoostCoroutine2Resumes);
#endif

// With no routine due, the figure is the cost of a frame that merely carries 1,000 waiting ones.
void BM_1kRoutinesParkedOnTimers(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    for (int i = 0; i < kRoutines; ++i) host->StartCoroutine(Parked());
    for (auto _ : state) engine.Step(0.0f);
}
BENCHMARK(BM_1kRoutinesParkedOnTimers);

// The engine is never stepped here, so the timing holds just the work done inside StartCoroutine.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    for (auto _ : state) host->StartCoroutine(Once(&n));
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_RoutineStartAndFinish);

// One full life per iteration: create the suspended frame, run the body to its final suspension,
// then free the frame.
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
    // Each pair is a benchmark and its anchor, matched by name. The Boost benchmark appears in
    // both roles, and it is registered only when ZS_BENCH_BOOST_COROUTINE2 is set.
    return zsbench::RunWithRatios(argc, argv,
                                  {{"BM_EngineFrame10kBehaviours", "BM_BareVirtualLoop10k"},
                                   {"BM_EngineFrame10kBehavioursOneObject", "BM_BareVirtualLoop10k"},
                                   {"BM_1kRoutinesResumedEveryFrame", "BM_1kBareCoroutineResumes"},
                                   {"BM_1kRoutinesResumedEveryFrame", "BM_1kBoostCoroutine2Resumes"},
                                   {"BM_1kBoostCoroutine2Resumes", "BM_1kBareCoroutineResumes"},
                                   {"BM_1kRoutinesParkedOnTimers", "BM_1kBareCoroutineResumes"},
                                   {"BM_RoutineStartAndFinish", "BM_BareCreateResumeDestroy"}});
}

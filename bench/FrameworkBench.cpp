// The framework's hottest getter beside a plain call (run by hand: release build, one pinned core).
//   Singleton<T>::Instance() of a live manager  vs  a virtual call on a kept pointer
// Game code reads managers many times a frame, so the getter should cost a few loads, not a search.
#include <benchmark/benchmark.h>

#include "bench/BareObjects.h"
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/core/events/Singleton.h"

namespace {

class BenchManager : public ZorvStudio::Singleton<BenchManager> {
public:
    static constexpr std::string_view kObjectName = "BenchManager";
    int reads = 0;
};

void BM_SingletonInstance(benchmark::State& state) {
    engine::Engine engine;
    BenchManager::Instance();
    for (auto _ : state) {
        BenchManager* m = BenchManager::Instance();
        benchmark::DoNotOptimize(m);
        ++m->reads;
    }
}
BENCHMARK(BM_SingletonInstance);

// The engine facade every behaviour reads, for scale.
void BM_TimeDeltaTime(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        float dt = engine::Time::deltaTime();
        benchmark::DoNotOptimize(dt);
    }
}
BENCHMARK(BM_TimeDeltaTime);

void BM_BareVirtualCall(benchmark::State& state) {
    auto bare = zsbench::MakeBare();
    for (auto _ : state) {
        bare->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareVirtualCall);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(
        argc, argv, {{"BM_SingletonInstance", "BM_BareVirtualCall"}, {"BM_TimeDeltaTime", "BM_BareVirtualCall"}});
}

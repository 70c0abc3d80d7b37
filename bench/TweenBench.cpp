// Engine tweens beside tweeny (run by hand: release build, one pinned core).
//   2,000 float tweens through a getter and a setter, one frame   vs  2,000 tweeny float tweens
//   2,000 transform moves, one frame                              vs  2,000 tweeny xyz tweens written
//                                                                     to the same transforms, and vs
//                                                                     a plain eased lerp-and-set loop
//   1,500 short moves that each start the next on completion (allocations only)
// Goals: at most 2x for floats, 3x for moves, and no allocation in a steady frame (counted with the
// global operator new below, printed after the table).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 2000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameMs = 16;

struct AllocationFigure {
    const char* name;
    double perFrame;
};
std::vector<AllocationFigure> g_figures;

using zsbench::AllocationsPerFrame;

void Report(benchmark::State& state, const char* name, double perFrame, int tweens = kTweens) {
    state.counters["allocs/frame"] = perFrame;
    state.SetItemsProcessed(state.iterations() * tweens);
    for (auto& f : g_figures)
        if (f.name == name) return;
    g_figures.push_back({name, perFrame});
}

// ---------------------------------------------------------------- floats

void BM_EngineFloatTweens2000(benchmark::State& state) {
    engine::Engine engine;
    engine::Tweens::SetCapacity(2000, 1000);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i % 7), 1.0f)
            .SetLoops(-1);
    }
    const double allocs = AllocationsPerFrame([&] { engine.Step(kFrame); });
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, "BM_EngineFloatTweens2000", allocs);
}
BENCHMARK(BM_EngineFloatTweens2000);

void BM_TweenyFloatTweens2000(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f + static_cast<float>(i % 7)).during(1000).via(tweeny::easing::quadraticOut));
    auto frame = [&] {
        for (int i = 0; i < kTweens; ++i) {
            tweeny::tween<float>& t = tweens[i];
            values[i] = t.step(kFrameMs);
            if (t.progress() >= 1.0f) t.seek(0);
        }
    };
    const double allocs = AllocationsPerFrame(frame);
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, "BM_TweenyFloatTweens2000", allocs);
}
BENCHMARK(BM_TweenyFloatTweens2000);

// ---------------------------------------------------------------- transform moves

std::vector<engine::Transform*> MakeTransforms() {
    std::vector<engine::Transform*> out;
    for (int i = 0; i < kTweens; ++i) out.push_back(engine::GameObject::Create("mover")->transform());
    return out;
}

engine::Vector3 EndOf(int i) { return {static_cast<float>(i % 13), 1.0f, -static_cast<float>(i % 5)}; }

void BM_EngineMoveTweens2000(benchmark::State& state) {
    engine::Engine engine;
    engine::Tweens::SetCapacity(2000, 1000);
    std::vector<engine::Transform*> transforms = MakeTransforms();
    for (int i = 0; i < kTweens; ++i) engine::DOMove(*transforms[i], EndOf(i), 1.0f).SetLoops(-1);
    const double allocs = AllocationsPerFrame([&] { engine.Step(kFrame); });
    for (auto _ : state) engine.Step(kFrame);
    Report(state, "BM_EngineMoveTweens2000", allocs);
}
BENCHMARK(BM_EngineMoveTweens2000);

void BM_TweenyMoveTweens2000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Transform*> transforms = MakeTransforms();
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        const engine::Vector3 end = EndOf(i);
        tweens.push_back(
            tweeny::from(0.0f, 0.0f, 0.0f).to(end.x, end.y, end.z).during(1000).via(tweeny::easing::quadraticOut));
    }
    auto frame = [&] {
        for (int i = 0; i < kTweens; ++i) {
            auto& t = tweens[i];
            const auto& v = t.step(kFrameMs);
            transforms[i]->SetPosition({std::get<0>(v), std::get<1>(v), std::get<2>(v)});
            if (t.progress() >= 1.0f) t.seek(0);
        }
    };
    const double allocs = AllocationsPerFrame(frame);
    for (auto _ : state) frame();
    Report(state, "BM_TweenyMoveTweens2000", allocs);
}
BENCHMARK(BM_TweenyMoveTweens2000);

// The floor for a move: each transform's start, end and clock in plain arrays, the same OutQuad ease
// and looping, a lerp and a SetPosition. No library, no bookkeeping.
void BM_LerpAndSetMoves2000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Transform*> transforms = MakeTransforms();
    std::vector<engine::Vector3> starts(kTweens), ends(kTweens);
    std::vector<float> elapsed(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        starts[i] = transforms[i]->position();
        ends[i] = EndOf(i);
    }
    auto frame = [&] {
        for (int i = 0; i < kTweens; ++i) {
            float t = elapsed[i] += kFrame;
            if (t >= 1.0f) t = elapsed[i] = 0.0f;
            const float eased = t * (2.0f - t);  // OutQuad
            transforms[i]->SetPosition(starts[i] + (ends[i] - starts[i]) * eased);
        }
    };
    const double allocs = AllocationsPerFrame(frame);
    for (auto _ : state) frame();
    Report(state, "BM_LerpAndSetMoves2000", allocs);
}
BENCHMARK(BM_LerpAndSetMoves2000);

// The game's usual pattern: short moves that start the next one when they complete. 1,500 movers
// under the game's capacity of 2,000; no anchor, the figure is the allocation count.
void Launch(engine::Transform* t, int i) {
    const float duration = 0.2f + 0.1f * static_cast<float>(i % 8);
    engine::DOLocalMove(*t, EndOf(i), duration).SetEase(engine::Ease::OutBack).OnComplete([t, i] { Launch(t, i + 1); });
}

void BM_EngineTweenChurn1500(benchmark::State& state) {
    engine::Engine engine;
    engine::Tweens::SetCapacity(2000, 1000);
    std::vector<engine::Transform*> transforms = MakeTransforms();
    for (int i = 0; i < 1500; ++i) Launch(transforms[i], i);
    const double allocs = AllocationsPerFrame([&] { engine.Step(kFrame); });
    for (auto _ : state) engine.Step(kFrame);
    Report(state, "BM_EngineTweenChurn1500", allocs, 1500);
}
BENCHMARK(BM_EngineTweenChurn1500);

}  // namespace

int main(int argc, char** argv) {
    const int rc = zsbench::RunWithRatios(argc, argv,
                                          {{"BM_EngineFloatTweens2000", "BM_TweenyFloatTweens2000"},
                                           {"BM_EngineMoveTweens2000", "BM_TweenyMoveTweens2000"},
                                           {"BM_EngineMoveTweens2000", "BM_LerpAndSetMoves2000"},
                                           {"BM_TweenyMoveTweens2000", "BM_LerpAndSetMoves2000"}});
    std::printf("\n%-44s %16s\n", "allocations in a steady frame", "per frame");
    for (const AllocationFigure& f : g_figures) std::printf("%-44s %16.2f\n", f.name, f.perFrame);
    return rc;
}

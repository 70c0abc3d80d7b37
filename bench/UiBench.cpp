// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   hit test at a point over 500 widgets     vs  500 bare point-in-rectangle tests with the same maths
// The hit test walks the canvas tree, checks each object's components, composes the transforms and
// sorts the hits; the anchor only tests rectangles already laid out in a flat array.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kPanels = 50;
constexpr int kButtonsPerPanel = 9;  // with the panel's own image: 500 widgets

RectTransform* Box(Transform* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Box", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot(Vector2::zero);
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

// Five columns of ten panels over the 1080 x 1920 screen, each with a row of nine buttons.
void BuildScreen() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = Box(canvas->transform(), 216.0f * (p % 5), 192.0f * (p / 5), 216, 192);
        panel->gameObject()->AddComponent<Image>();
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            RectTransform* face = Box(panel, 24.0f * b, 20, 22, 60);
            face->gameObject()->AddComponent<Image>();
            face->gameObject()->AddComponent<Button>();
        }
    }
}

void BM_HitTest500Widgets(benchmark::State& state) {
    Engine engine;
    BuildScreen();
    engine.Step(0.0f);
    UiSystem& ui = UiSystem::Get();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        ui.Raycast({540 + 30, 960 + 40}, hits);  // over a panel and one of its buttons
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["us_per_hit_test"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HitTest500Widgets)->Unit(benchmark::kMicrosecond);

void BM_Bare500RectTests(benchmark::State& state) {
    struct Placed {
        Matrix4x4 world;
        Rect local;
    };
    std::vector<Placed> rects;
    for (int i = 0; i < 500; ++i)
        rects.push_back({Matrix4x4::Translate({2.0f * i, 3.0f * i, 0.0f}), Rect(0, 0, 22, 60)});
    std::vector<int> hits;
    const Vector2 point(570, 1000);
    for (auto _ : state) {
        hits.clear();
        for (int i = 0; i < 500; ++i) {
            Vector2 local;
            if (RectTransformUtility::OverlayToLocal(rects[static_cast<size_t>(i)].world, point, local) &&
                rects[static_cast<size_t>(i)].local.Contains(local))
                hits.push_back(i);
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Bare500RectTests)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv, {{"BM_HitTest500Widgets", "BM_Bare500RectTests"}});
}

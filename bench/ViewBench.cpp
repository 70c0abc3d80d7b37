// The picture's cost (run by hand: release build, one pinned core), median milliseconds a frame:
//   300 primitives and a canvas of 50 widgets at the window's 540 x 960   vs  clearing that picture
// with the world and the canvas alone beside it.
// The frame has 16.7 ms; the picture should leave most of it to the game (goal: under 4 ms).
//   taskset -c 2 build/release/bench/view_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RatioReporter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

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

// A hall seen from above and behind, as the game's camera looks: a floor of 15 x 20 primitives of
// every shape, some of them see-through.
void BuildWorld() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0.0f, 14.0f, -14.0f});
    eye->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    eye->AddComponent<Camera>();
    const PrimitiveShape shapes[] = {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Capsule, PrimitiveShape::Quad};
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition({-7.0f + static_cast<float>(i % 15), 0.0f, -6.0f + static_cast<float>(i / 15)});
        go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(shapes[i % 5]);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->color = Color(0.2f + 0.6f * static_cast<float>(i % 7) / 6.0f, 0.5f, 0.8f, i % 10 == 0 ? 0.5f : 1.0f);
    }
}

// A HUD: a top bar with counters, a panel of buttons with labels, and the joystick's two circles.
void BuildCanvas() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    Transform* root = canvas->transform();
    Box(root, 0, 1760, 1080, 160)->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.4f));
    int widgets = 1;
    for (int i = 0; i < 4; ++i, widgets += 2) {
        RectTransform* counter = Box(root, 30.0f + 260.0f * i, 1780, 240, 120);
        counter->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.8f));
        auto* text = Box(counter, 0, 0, 240, 120)->gameObject()->AddComponent<TextMeshProUGUI>();
        text->SetText(std::to_string(1250 * (i + 1)));
        text->SetAlignment(TextAlignmentOptions::Center);
        text->SetColor(Color::black);
    }
    for (; widgets + 2 <= 48; widgets += 2) {
        int n = widgets / 2;
        RectTransform* face = Box(root, 40.0f + 200.0f * (n % 5), 500.0f + 150.0f * (n / 5), 180, 120);
        face->gameObject()->AddComponent<Image>()->SetColor(Color(0.3f, 0.8f, 0.3f, 1.0f));
        face->gameObject()->AddComponent<Button>();
        auto* label = Box(face, 0, 0, 180, 120)->gameObject()->AddComponent<TextMeshProUGUI>();
        label->SetText("Buy");
        label->SetFontSize(40);
        label->SetAlignment(TextAlignmentOptions::Center);
    }
    RectTransform* stick = Box(root, 340, 100, 400, 400);
    stick->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.3f));
    Box(stick, 150, 150, 100, 100)->gameObject()->AddComponent<Image>();
}

void BM_Frame300PrimitivesAnd50Widgets(benchmark::State& state) {
    Engine engine;
    BuildWorld();
    BuildCanvas();
    engine.Step(1.0f / 60.0f);
    FrameRenderer renderer;
    Picture picture(kWidth, kHeight);
    renderer.Render(picture);  // the first frame builds the meshes and the texts' glyphs
    for (auto _ : state) {
        renderer.Render(picture);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_Frame300PrimitivesAnd50Widgets)->Unit(benchmark::kMillisecond);

void BM_ClearThePicture(benchmark::State& state) {
    Engine engine;
    engine.Step(1.0f / 60.0f);
    FrameRenderer renderer;
    Picture picture(kWidth, kHeight);
    renderer.Render(picture);  // the first frame builds the meshes and the texts' glyphs
    for (auto _ : state) {
        renderer.Render(picture);  // nothing in the scene: the clears alone
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_ClearThePicture)->Unit(benchmark::kMillisecond);

void BM_WorldOnly(benchmark::State& state) {
    Engine engine;
    BuildWorld();
    engine.Step(1.0f / 60.0f);
    FrameRenderer renderer;
    Picture picture(kWidth, kHeight);
    renderer.Render(picture);  // the first frame builds the meshes and the texts' glyphs
    for (auto _ : state) {
        renderer.Render(picture);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_WorldOnly)->Unit(benchmark::kMillisecond);

void BM_CanvasOnly(benchmark::State& state) {
    Engine engine;
    BuildCanvas();
    engine.Step(1.0f / 60.0f);
    FrameRenderer renderer;
    Picture picture(kWidth, kHeight);
    renderer.Render(picture);  // the first frame builds the meshes and the texts' glyphs
    for (auto _ : state) {
        renderer.Render(picture);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_CanvasOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(argc, argv, {{"BM_Frame300PrimitivesAnd50Widgets", "BM_ClearThePicture"}});
}

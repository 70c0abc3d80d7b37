// The picture's cost (run by hand: release build, one pinned core), median milliseconds a frame:
//   300 primitives and a canvas of 50 widgets at the window's 540 x 960   vs  clearing that picture
// with the world and the canvas alone beside it;
//   the first level's whole frame (world, world labels and HUD) as the game starts it;
//   our depth-tested triangle fill   vs  SDL2's own software renderer on the same triangles.
// The frame has 16.7 ms; the picture should leave most of it to the game (goal: the level under
// 4 ms, our fill at most 0.8 x SDL's).
//   taskset -c 2 build/release/bench/view_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "content/Content.h"
#include "content/FirstLevel.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "engine/view/Rasterizer.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"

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

// ---- the first level

bool InLevel() {
    engine::Scene active = engine::SceneManager::GetActiveScene();
    auto* manager = Game::Scripts::Managers::LevelManager::Instance();
    auto* level = manager ? manager->CurrentLevel() : nullptr;
    return active.name() == Game::Content::kFirstLevelScene && level &&
           !engine::SceneManager::GetSceneByName("Splash").isLoaded();
}

void BM_LevelFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("zs-view-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::LogCapture quiet;
        auto engine = std::make_unique<Engine>(engine::EngineSettings{folder.string()});
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine);
        engine::SceneManager::LoadScene(Game::Content::FirstSceneName());
        for (int i = 0; i < 1200 && !InLevel(); ++i) engine->Step(1.0f / 60.0f);
        if (!InLevel()) state.SkipWithError("the level did not load");
        for (int i = 0; i < 300; ++i) engine->Step(1.0f / 60.0f);  // the first customer is in
        FrameRenderer renderer;
        Picture picture(kWidth, kHeight);
        renderer.Render(picture);
        // A steady frame's drawing allocates nothing (the world does not move between calls).
        state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { renderer.Render(picture); }, 60);
        for (auto _ : state) {
            renderer.Render(picture);
            benchmark::DoNotOptimize(picture.pixels().data());
        }
        engine->Shutdown();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

// ---- our fill against SDL's software renderer

// A field of small triangles over the picture, as a level's facets fall: 40 x 60 cells, two each.
std::vector<Rasterizer::Vertex> Triangles() {
    std::vector<Rasterizer::Vertex> out;
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 40; ++col) {
            const float x = col * 13.5f, y = row * 16.0f, d = 1.0f / (10.0f + row);
            out.push_back({x, y, d}), out.push_back({x + 20.0f, y + 3.0f, d}), out.push_back({x + 4.0f, y + 22.0f, d});
            out.push_back({x + 20.0f, y + 3.0f, d}), out.push_back({x + 24.0f, y + 24.0f, d}),
                out.push_back({x + 4.0f, y + 22.0f, d});
        }
    return out;
}

void BM_OurTriangles(benchmark::State& state) {
    const std::vector<Rasterizer::Vertex> triangles = Triangles();
    Picture picture(kWidth, kHeight);
    Rasterizer raster;
    for (auto _ : state) {
        raster.Begin(picture);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            raster.DepthTriangle(triangles[i], triangles[i + 1], triangles[i + 2],
                                 Rgba8{static_cast<uint8_t>(i), 120, 200, 255}, 1.0f, true, 0.0f);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_OurTriangles)->Unit(benchmark::kMillisecond);

void BM_SdlTriangles(benchmark::State& state) {
    const std::vector<Rasterizer::Vertex> triangles = Triangles();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    for (size_t i = 0; i < triangles.size(); ++i)
        vertices.push_back(
            {{triangles[i].x, triangles[i].y}, {static_cast<Uint8>(i / 3), 120, 200, 255}, {0.0f, 0.0f}});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(
        argc, argv,
        {{"BM_Frame300PrimitivesAnd50Widgets", "BM_ClearThePicture"}, {"BM_OurTriangles", "BM_SdlTriangles"}});
}

// How the first level's frame grows with its work (run by hand: release build, one pinned core).
//   BM_LevelScaled/N: one frame of the level with N times its road customers and its dough
//     tables (each a producer with an output storage full of items, so N times the storages and
//     the renderers too); nobody serves, so the customers queue and wait, as a busy level's do.
// Counters: allocations a frame (ZS_ALLOC_TRACE=N names their call stacks), the customers and
// storages present, and the road's share of the frame: the median time of one pass of every road
// customer's RoadController::Update over the median frame, the two interleaved after the timed
// loop. Goal: linear growth and no allocation in a steady frame at every size.
// Instructions of a steady frame and of a road customer's Update, one size at a time:
//   valgrind --tool=callgrind level_scale_bench --benchmark_filter=BM_LevelScaled/64
//   callgrind_annotate --threshold=100 --inclusive=yes --tree=caller <the last callgrind.out.<pid>.N>
// Each run of the benchmark dumps its steady frames alone (timed loop and allocation count) as one
// numbered file. A frame is its total over the calls of engine::Engine::RunUpdates; a customer's
// cost is the inclusive count of Game::Scripts::RoadController::Update over its calls, and the
// road's share that count over the total. Last read at 64x (511 customers): about 350 instructions
// a customer, 5.4% of a frame of 3.35 million.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZS_HAVE_CALLGRIND 1
#else
#define ZS_HAVE_CALLGRIND 0
#endif

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/FirstLevel.h"
#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/RoadController.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Median road pass over median frame, interleaved. A settled customer's Update only reads
// positions and sets speeds, so a second call within a frame changes nothing.
double RoadShare(engine::Engine& engine, int samples) {
    std::vector<Game::Scripts::RoadController*> customers;
    for (auto* road : engine::FindObjectsOfType<Game::Scripts::RoadController>()) customers.push_back(road);
    std::vector<double> frames, passes;
    frames.reserve(samples);
    passes.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        auto start = Clock::now();
        engine.Step(kFrame);
        frames.push_back(Us(Clock::now() - start));
        start = Clock::now();
        for (auto* customer : customers) customer->Update();
        passes.push_back(Us(Clock::now() - start));
    }
    return Median(passes) / Median(frames);
}

std::string FreshFolder() {
    static int n = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("zs-level-scale-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

Game::Scripts::Managers::Level* CurrentLevel() {
    engine::Scene active = engine::SceneManager::GetActiveScene();
    auto* manager = Game::Scripts::Managers::LevelManager::Instance();
    auto* level = manager ? manager->CurrentLevel() : nullptr;
    const bool in = active.name() == Game::Content::kFirstLevelScene && level &&
                    level->gameObject()->scene() == active &&
                    !engine::SceneManager::GetSceneByName("Splash").isLoaded();
    return in ? level : nullptr;
}

struct ScaledLevel {
    std::string folder = FreshFolder();
    engine::LogCapture quiet;
    std::unique_ptr<engine::Engine> engine;

    ScaledLevel() {
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder});
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine);
        engine::SceneManager::LoadScene(Game::Content::FirstSceneName());
    }
    ~ScaledLevel() {
        engine->Shutdown();
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    bool Boot() {
        for (int f = 0; f < 1200 && !CurrentLevel(); ++f) engine->Step(kFrame);
        return CurrentLevel() != nullptr;
    }
    void Run(int frames) {
        for (int f = 0; f < frames; ++f) engine->Step(kFrame);
    }

    // (scale - 1) more dough tables, side by side beyond the floor, built by the level's own recipe.
    bool AddTables(int scale) {
        const std::string data = Game::Content::ContentDataFolder();
        auto layout = Game::Content::LevelLayout::Load(data + "/levels/" +
                                                       std::string(Game::Content::kFirstLevelScene) + ".json");
        auto catalogue = Game::Content::LevelCatalogue::Load(data + "/catalogue/Catalogue.json");
        if (!layout || !catalogue) return false;
        const Game::Content::Placement* table = nullptr;
        for (const auto& p : layout->placements)
            if (p.prefab == "DoughTable") table = &p;
        Game::Scripts::Managers::Level* level = CurrentLevel();
        if (!table || !level) return false;
        for (int i = 1; i < scale; ++i) {
            Game::Content::Placement copy = *table;
            copy.name += "Copy" + std::to_string(i);
            copy.position = {-40.0f - 4.0f * static_cast<float>(i % 16), 0.0f, 4.0f * static_cast<float>(i / 16)};
            copy.available = copy.unlocked = true;
            copy.next.clear();
            if (!Game::Content::Prefabs::Build(copy, *catalogue, level->transform())) return false;
        }
        return true;
    }

    // (scale - 1) times as many customers on each spawning road as it holds now.
    int AddCustomers(int scale) {
        auto* manager = Game::Scripts::CustomerManager::Instance();
        if (!manager) return 0;
        int made = 0;
        for (auto* road : engine::FindObjectsOfType<Game::Scripts::CustomerRoad>()) {
            if (!road->isSpawner) continue;
            const int base = road->currentCustomerCount > 0 ? road->currentCustomerCount : 1;
            road->maxCustomerCount = base * scale;
            for (int i = 0; i < base * (scale - 1); ++i)
                if (manager->CreateCustomer(*road, road->roadControllerTemplate)) ++made;
        }
        return made;
    }
};

void BM_LevelScaled(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    ScaledLevel game;
    if (!game.Boot()) {
        state.SkipWithError("the level did not load");
        return;
    }
    // Half a minute: the road fills with the level's own customers and the tables fill up.
    game.Run(30 * 60);
    if (!game.AddTables(scale)) {
        state.SkipWithError("the dough tables could not be copied");
        return;
    }
    game.AddCustomers(scale);
    // Another half minute for the copies to settle (tables full, customers queued).
    game.Run(30 * 60);
    auto frame = [&] { game.engine->Step(kFrame); };
#if ZS_HAVE_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame(frame, 600);
#if ZS_HAVE_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("steady frames");
#endif
    state.counters["customers"] =
        static_cast<double>(engine::FindObjectsOfType<Game::Scripts::RoadController>().size());
    state.counters["storages"] =
        static_cast<double>(engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::Storage>(true).size());
    state.counters["road share"] = RoadShare(*game.engine, 300);
}
BENCHMARK(BM_LevelScaled)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

// The first level as the game runs it (run by hand: release build, one pinned core).
//   BM_LevelBoot: a fresh data folder, from the start-up scene to the first frame in the level.
//   BM_LevelFrame: one frame of the whole level, engine plus game, no drawing, while a bot plays
//     it through the movement stick (dough to the line, pizzas to the counter, the customers'
//     money); counters split it into physics, navigation and the rest, and count allocations.
// Goals: the rest under 1 % of a 16.7 ms frame (167 us) beyond physics and the crowd; no
// allocation in a steady frame; boot under 200 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/FirstLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/buildings/Building.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// Time spent between a Begin and an End probe of one stage; the engine runs subsystems of a stage
// in the order they were made, so the probes bracket whatever was made between them.
struct StageClock {
    Clock::time_point started;
    Clock::duration spent{};
};
template <engine::FrameStage S>
struct Probe {
    static StageClock& clock() {
        static StageClock c;
        return c;
    }
};
template <engine::FrameStage S, bool Begin>
class ProbeSystem final : public engine::Subsystem {
public:
    explicit ProbeSystem(engine::Engine&) {}
    uint32_t stages() const override { return static_cast<uint32_t>(S); }
    void Run(engine::FrameStage) override {
        StageClock& c = Probe<S>::clock();
        if constexpr (Begin) c.started = Clock::now();
        else c.spent += Clock::now() - c.started;
    }
};

std::string FreshFolder() {
    static int n = 0;
    const auto path = std::filesystem::temp_directory_path() / ("zs-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

bool InLevel() {
    engine::Scene active = engine::SceneManager::GetActiveScene();
    auto* manager = Game::Scripts::Managers::LevelManager::Instance();
    auto* level = manager ? manager->CurrentLevel() : nullptr;
    return active.name() == Game::Content::kFirstLevelScene && level && level->gameObject()->scene() == active &&
           !engine::SceneManager::GetSceneByName("Splash").isLoaded();
}

// The game as the executable starts it, with the probes around physics and navigation.
struct Game1 {
    std::string folder = FreshFolder();
    engine::LogCapture quiet;
    std::unique_ptr<engine::Engine> engine;
    int bootFrames = 0;

    Game1() {
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder});
        engine->GetSubsystem<ProbeSystem<engine::FrameStage::FixedStep, true>>();
        engine->GetSubsystem<engine::PhysicsWorld>();
        engine->GetSubsystem<ProbeSystem<engine::FrameStage::FixedStep, false>>();
        engine->GetSubsystem<ProbeSystem<engine::FrameStage::Update, true>>();
        engine->GetSubsystem<engine::NavMeshWorld>();
        engine->GetSubsystem<ProbeSystem<engine::FrameStage::Update, false>>();
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine);
        engine::SceneManager::LoadScene(Game::Content::FirstSceneName());
    }
    ~Game1() {
        engine->Shutdown();
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    bool Boot(int limit = 1200) {
        for (; bootFrames < limit && !InLevel(); ++bootFrames) engine->Step(kFrame);
        return InLevel();
    }
};

// Steers the chef through the stick's touches toward named objects, one leg after another.
class Bot {
public:
    struct Leg {
        std::string target;  // made once: a long name would allocate on every look-up
        bool (*done)();
    };
    explicit Bot(engine::Engine& engine) : device_(engine.GetSubsystem<engine::InputSystem>().device()) {}

    // One frame's input: walks the current leg, moving to the next once it is done.
    void Steer(const Leg* legs, size_t count) {
        if (legs[leg_].done()) {
            leg_ = (leg_ + 1) % count;
            Let();
            return;
        }
        engine::GameObject* goal = engine::GameObject::Find(legs[leg_].target);
        static const std::string kPlayer = "Player";
        engine::GameObject* player = engine::GameObject::Find(kPlayer);
        if (!goal || !player) return Let();
        engine::Vector3 to = goal->transform()->position() - player->transform()->position();
        to.y = 0.0f;
        const float d = to.magnitude();
        if (d < 0.3f) return Let();
        if (!held_) {
            device_.TouchDown(1, kCentre);
            held_ = true;
            return;
        }
        device_.TouchMove(1, {kCentre.x + 200.0f * to.x / d, kCentre.y + 200.0f * to.z / d});
    }

private:
    static constexpr engine::Vector2 kCentre{300.0f, 300.0f};
    void Let() {
        if (held_) device_.TouchUp(1, kCentre);
        held_ = false;
    }
    engine::InputDevice& device_;
    size_t leg_ = 0;
    bool held_ = false;
};

int Carried(const char* currency) {
    engine::GameObject* go = engine::GameObject::Find("PlayerStack");
    auto* stack = go ? go->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>() : nullptr;
    if (!stack) return 0;
    for (const auto& kind : stack->collectibleCurrencies)
        if (kind && kind->id == currency)
            if (auto* pile = stack->FindKind(kind)) return static_cast<int>(pile->items.size());
    return 0;
}

int Stored(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* storage = go ? go->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>() : nullptr;
    return storage ? static_cast<int>(storage->items.size()) : 0;
}

bool TableBought() {
    engine::GameObject* go = engine::GameObject::Find("DoughTable");
    auto* table = go ? go->GetComponent<Game::Scripts::Building>() : nullptr;
    return table && table->IsUnlocked();
}

// The opening: the pile, then the dough table's zone until the table is bought.
const Bot::Leg kOpening[] = {
    {"StartMoney", [] { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney() >= 50; }},
    {"DoughTableBuy", [] { return TableBought(); }},
};
// The loop the bot then plays for as long as the benchmark runs.
const Bot::Leg kLoop[] = {
    {"DoughTableOutput", [] { return Carried("dough") >= 6; }},
    {"PizzaMachineInput", [] { return Carried("dough") == 0; }},
    {"PizzaMachineOutput", [] { return Carried("pizza") >= 6; }},
    {"CheckoutCounter", [] { return Carried("pizza") == 0; }},
    {"RoadMoney", [] { return Stored("CheckoutPizzas") == 0; }},
};

void BM_LevelBoot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game1>();
        state.ResumeTiming();
        if (!game->Boot()) state.SkipWithError("the level did not load");
        state.counters["frames"] = game->bootFrames;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBoot)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelFrame(benchmark::State& state) {
    Game1 game;
    if (!game.Boot()) {
        state.SkipWithError("the level did not load");
        return;
    }
    Bot bot(*game.engine);
    for (int f = 0; f < 60 * 60 && !TableBought(); ++f) {
        bot.Steer(kOpening, 2);
        game.engine->Step(kFrame);
    }
    if (!TableBought()) {
        state.SkipWithError("the bot did not buy the dough table");
        return;
    }
    Bot player(*game.engine);
    auto frame = [&] {
        player.Steer(kLoop, std::size(kLoop));
        game.engine->Step(kFrame);
    };
    // Two minutes of play: customers arrive, the line runs, the pools fill.
    for (int f = 0; f < 120 * 60; ++f) frame();
    auto& physics = Probe<engine::FrameStage::FixedStep>::clock();
    auto& navigation = Probe<engine::FrameStage::Update>::clock();
    physics.spent = navigation.spent = {};
    long frames = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double total = std::chrono::duration<double, std::micro>(Clock::now() - started).count() / frames;
    const double phys = std::chrono::duration<double, std::micro>(physics.spent).count() / frames;
    const double nav = std::chrono::duration<double, std::micro>(navigation.spent).count() / frames;
    state.counters["physics_us"] = phys;
    state.counters["navigation_us"] = nav;
    state.counters["rest_us"] = total - phys - nav;
    state.counters["allocs_per_frame"] = zsbench::AllocationsPerFrame(frame, 600);
    state.counters["money"] = ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

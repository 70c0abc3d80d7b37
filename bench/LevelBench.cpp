// The first level as the game runs it (run by hand: release build, one pinned core).
//   BM_LevelBoot: a fresh data folder, from the start-up scene to the first frame in the level.
//   BM_LevelFrame: one frame of the whole level, engine plus game, no drawing. Before measuring, a
//     bot plays the hall's real route through the movement stick and taps, as the hall bot test
//     does (tests/content/BotSupport.h): the pile, the dough table, both sauce chefs, the hire,
//     both level-ups and the manager from the staff screen; then it goes on carrying dough to the
//     line, pizzas to the counter and the customers' money in while the frames are measured.
//     Counters: the frame's median, the median of its physics and navigation stages, the budget
//     (those plus 167 us, 1 % of a 16.7 ms frame), allocations per steady frame and how many of
//     the counted frames allocated at all.
// Goals: the frame's median within the budget; no allocation in a steady frame; boot under 200 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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
#include "engine/ui/Joystick.h"
#include "game/buildings/Building.h"
#include "game/buildings/machine/Saucer.h"
#include "game/characters/AIManagerBrain.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"
#include "tests/content/BotSupport.h"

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
        // A tutorial camera show takes the stick; the finger is lifted and pressed again after.
        if (!StickLive()) return Let();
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

    static bool StickLive() {
        auto* input = Game::Scripts::Managers::InputManager::Instance();
        engine::Joystick* stick = input ? input->joystick.Get() : nullptr;
        return stick && stick->isActiveAndEnabled();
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


bool Unlocked(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* building = go ? go->GetComponent<Game::Scripts::Building>() : nullptr;
    return building && building->IsUnlocked();
}
int LevelOf(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* building = go ? go->GetComponent<Game::Scripts::Building>() : nullptr;
    return building ? building->persistData->currentLevel : -1;
}
bool AllAwake() {
    for (auto* saucer : engine::FindObjectsOfType<Game::Scripts::Saucer>())
        if (saucer->isSleeping) return false;
    return true;
}
int Money() { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(); }

// The hall's route as the hall bot test plays it, through the shared stick bot; the name of the
// step that failed, or "".
class Route {
public:
    explicit Route(engine::Engine& engine) : bot_(engine) {}

    std::string Play() {
        using content_testing::Bot;
        for (int i = 0; i < 300 && !Bot::StickLive(); ++i) bot_.Step();
        if (!bot_.WalkTo("StartMoney", [] { return Money() >= 50; }, 10.0f)) return "the pile";
        if (!bot_.WalkTo("DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f)) return "the dough table";
        if (!Earn(15) || !bot_.WalkTo("SauceWorker1", [] { return Unlocked("SauceWorker1"); }, 30.0f))
            return "sauce chef 1";
        bot_.Wait([] { return !AllAwake(); }, 5.0f);
        if (!bot_.WalkTo("SauceWorker1Chef", [] { return AllAwake(); }, 20.0f)) return "waking sauce chef 1";
        if (!Earn(20) || !bot_.WalkTo("WorkerHire", [] { return Unlocked("WorkerHire"); }, 30.0f)) return "the hire";
        if (!Earn(45) || !bot_.WalkTo("SauceWorker2", [] { return Unlocked("SauceWorker2"); }, 30.0f))
            return "sauce chef 2";
        if (!Earn(60) || !bot_.WalkTo("DoughTableUpgrade", [] { return LevelOf("DoughTable") == 1; }, 30.0f))
            return "the dough table's level-up";
        if (!Earn(100) || !bot_.WalkTo("PizzaMachineUpgrade", [] { return LevelOf("PizzaMachine") == 1; }, 30.0f))
            return "the machine's level-up";
        if (!Earn(250)) return "the manager's price";
        if (!bot_.WalkTo("StaffZone", [] {
                engine::GameObject* content = Bot::FindPath("StaffCanvas/StaffPopup/Content");
                return content && content->activeInHierarchy();
            }, 30.0f))
            return "the staff screen";
        bot_.Wait([] { return false; }, 0.7f);  // the popup's scale-in
        if (!bot_.Tap("StaffCanvas/StaffPopup/Content/TabFACTORY")) return "the staff screen's tab";
        bot_.Wait([] { return false; }, 0.3f);
        if (!bot_.Tap("StaffCanvas/StaffPopup/Content/RowsFACTORY/Row3/Buttons/Buy")) return "the manager's button";
        if (!bot_.Wait([] { return !engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>().empty(); }, 1.0f))
            return "the manager";
        // Away from the staff zone, so its screen closes.
        bot_.WalkTo("DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f);
        return "";
    }
    float seconds() const { return bot_.time(); }

private:
    // One round: dough to the line, waking the chefs, pizzas to the counter, the money in.
    bool Trip() {
        if (!bot_.WalkTo("DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f)) return false;
        if (!bot_.WalkTo("PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f)) return false;
        if (!AllAwake()) bot_.WalkTo("PizzaMachineLineSaucersArea", [] { return AllAwake(); }, 10.0f);
        if (!bot_.WalkTo("PizzaMachineOutput", [] {
                return Carried("pizza") >= 6 ||
                       (Carried("pizza") > 0 && Stored("PizzaMachineInput") == 0 && Stored("PizzaMachineOutput") == 0);
            }, 60.0f))
            return false;
        if (!bot_.WalkTo("CheckoutCounter", [] { return Carried("pizza") == 0; }, 30.0f)) return false;
        const int before = Money();
        bot_.WalkTo("RoadMoney", [before] { return Money() > before; }, 40.0f);
        bot_.WalkTo("RoadMoney", [] { return Stored("CheckoutPizzas") == 0; }, 30.0f);
        return true;
    }
    bool Earn(int price) {
        for (int trips = 0; Money() < price && trips < 40;)
            if (!Trip()) return false;
            else ++trips;
        return Money() >= price;
    }
    content_testing::Bot bot_;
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

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_LevelFrame(benchmark::State& state) {
    Game1 game;
    if (!game.Boot()) {
        state.SkipWithError("the level did not load");
        return;
    }
    Route route(*game.engine);
    if (const std::string failed = route.Play(); !failed.empty()) {
        state.SkipWithError(("the route stopped at " + failed).c_str());
        return;
    }
    Bot player(*game.engine);
    auto frame = [&] {
        player.Steer(kLoop, std::size(kLoop));
        game.engine->Step(kFrame);
    };
    // A minute of play after the route: the line runs, the pools fill.
    for (int f = 0; f < 60 * 60; ++f) frame();
    auto& physics = Probe<engine::FrameStage::FixedStep>::clock();
    auto& navigation = Probe<engine::FrameStage::Update>::clock();
    std::vector<double> frames, engineStages;
    frames.reserve(1 << 20);
    engineStages.reserve(1 << 20);
    for (auto _ : state) {
        physics.spent = navigation.spent = {};
        const auto started = Clock::now();
        frame();
        const auto spent = Clock::now() - started;
        if (frames.size() < frames.capacity()) {
            frames.push_back(std::chrono::duration<double, std::micro>(spent).count());
            engineStages.push_back(std::chrono::duration<double, std::micro>(physics.spent + navigation.spent).count());
        }
    }
    const double median = Median(frames), stages = Median(engineStages);
    state.counters["frame_median_us"] = median;
    state.counters["physics_nav_median_us"] = stages;
    state.counters["budget_us"] = stages + 167.0;
    state.counters["rest_us"] = median - stages;
    // Allocations over 600 frames, and how many of those frames allocated at all.
    long calls = 0, allocating = 0;
    state.counters["allocs_per_frame"] = zsbench::AllocationsPerFrame([&] {
        const long before = zsbench::AllocationCount();
        frame();
        if (++calls > zsbench::kWarmUpFrames && zsbench::AllocationCount() != before) ++allocating;
    }, 600);
    state.counters["allocating_frames_of_600"] = static_cast<double>(allocating);
    state.counters["route_s"] = route.seconds();
    state.counters["money"] = Money();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

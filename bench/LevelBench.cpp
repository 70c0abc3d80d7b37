// The first level as the game runs it (run by hand: release build, one pinned core, e.g.
//   taskset -c 2 level_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving).
//   Once per run a bot plays the level from a fresh save through the movement stick and taps, as
//   the play tests do (tests/content/BotSupport.h), and keeps the saved folder at three points:
//     hall: the pile, the dough table, both sauce chefs, the hire, both level-ups, the manager from
//       the staff screen and a ride on the belt;
//     café: the café, its first table with customers seated, a café worker from the staff screen;
//     level: the drink machine, the café's drinks, the courier dock, the second table and a second
//       factory worker, so that every area has its worker.
//   BM_HallFrame, BM_CafeFrame, BM_LevelFrame: each repetition boots a copy of that point's save,
//     plays its round (the areas busy) for two minutes, then measures frames of engine plus game,
//     no drawing, while the bot plays on. Every measured frame is followed by the same frame in
//     bare libraries: a raw Bullet world holding the level's objects where they are that frame
//     (bench/RawBodies) stepped as often as the engine stepped, and a Detour crowd of as many
//     agents as the level has (bench/RawCrowd). Counters (medians over the frames): the frame,
//     its physics and navigation stages and the rest; the raw physics and crowd and the budget
//     (those plus 167 us, 1 % of a 16.7 ms frame); allocations per steady frame and how many of
//     600 frames allocated at all; what the level holds (bodies, agents, persons, cars, seated
//     café customers, workers per area, managers, couriers) and the note copies the pool has made
//     (the level makes its notes while it loads; more means a pile outgrew them). The benchmark's
//     own time column covers a level frame and its raw twin together; the counters are the figures
//     to read.
//   BM_LevelBoot: a fresh data folder, from the start-up scene to the first frame in the level.
//   BM_LevelBootSaved: the same into the saved full level.
// Goals: each frame's median within its budget; no allocation in a steady frame; boots under 200 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RawBodies.h"
#include "bench/RawCrowd.h"
#include "content/Content.h"
#include "content/FirstLevel.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Joystick.h"
#include "framework/core/pools/ZPooledObject.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/Plate.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CourierTask.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"
#include "tests/content/BotSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 1800;  // half a minute of play a repetition
using Clock = std::chrono::steady_clock;

// Time spent between a Begin and an End probe of one stage; the engine runs subsystems of a stage
// in the order they were made, so the probes bracket whatever was made between them.
struct StageClock {
    Clock::time_point started;
    Clock::duration spent{};
    int runs = 0;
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
        if constexpr (Begin) {
            c.started = Clock::now();
            ++c.runs;
        } else {
            c.spent += Clock::now() - c.started;
        }
    }
};

std::string FreshFolder() {
    static int n = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("zs-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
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

// The game as the executable starts it, with the probes around physics and navigation; on a copy
// of a saved folder when given one.
struct Game1 {
    std::string folder = FreshFolder();
    engine::LogCapture quiet;
    std::unique_ptr<engine::Engine> engine;
    int bootFrames = 0;

    explicit Game1(const std::string& saved = "") {
        if (!saved.empty())
            std::filesystem::copy(
                saved, folder,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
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

// ---- what the level holds

using ZorvStudio::ArcadeIdleSystem::IdleInventory;
int Money() { return IdleInventory::TotalMoney(); }

bool Near(const std::string& target, float reach) {
    static const std::string kPlayer = "Player";
    engine::GameObject* goal = engine::GameObject::Find(target);
    engine::GameObject* player = engine::GameObject::Find(kPlayer);
    if (!goal || !player) return false;
    engine::Vector3 d = goal->transform()->position() - player->transform()->position();
    d.y = 0.0f;
    return d.magnitude() < reach;
}
// The sauce chefs, found once after the boot: a search of the scene would allocate in every frame.
std::vector<engine::Ref<Game::Scripts::Saucer>> saucers;
bool ChefsAwake() {
    for (const auto& saucer : saucers)
        if (saucer && saucer->isSleeping) return false;
    return true;
}

// Names made once: a long name would allocate on every look-up of a steady frame.
#define NAMED(text)                        \
    []() -> const std::string& {           \
        static const std::string n = text; \
        return n;                          \
    }()

bool PileEmpty(const std::string& name) {
    auto* pile = content_testing::route::Pile(name);
    return !pile || !pile->hasItem();
}
int Seated() {
    int n = 0;
    for (auto* plate : engine::FindObjectsOfType<Game::Scripts::Plate>()) n += plate->hasCustomer ? 1 : 0;
    return n;
}
int Workers(Game::Scripts::AreaType area) {
    int n = 0;
    for (auto* w : engine::FindObjectsOfType<Game::Scripts::AIWorkerEasyBrain>()) n += w->areaType == area ? 1 : 0;
    return n;
}
int CafeWorkers() {
    int n = 0;
    for (auto* w : engine::FindObjectsOfType<Game::Scripts::AIWorkerEasyBrain>(true))
        n += w->workerType == Game::Scripts::WorkerType::Cafe ? 1 : 0;
    return n;
}
int Managers() { return static_cast<int>(engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>().size()); }
int Customers(Game::Scripts::Stack::CustomerType type) {
    int n = 0;
    for (auto* c : engine::FindObjectsOfType<Game::Scripts::CustomerStacker>()) n += c->customerType == type ? 1 : 0;
    return n;
}
int Agents() {
    int n = 0;
    for (auto* agent : engine::FindObjectsOfType<engine::NavMeshAgent>()) n += agent->isActiveAndEnabled() ? 1 : 0;
    return n;
}
int Bodies() { return engine::PhysicsWorld::Current()->scene().world().getNumCollisionObjects(); }
// Copies of a template the pool has made (free or out): how far the level's pool grew.
int PoolCopies(const engine::Prefab& templ) {
    int n = 0;
    for (auto* copy : engine::FindObjectsOfType<ZorvStudio::ZPooledObject>(true))
        n += copy->templatePrefab.id() == templ.id() ? 1 : 0;
    return n;
}

// ---- the rounds played while measuring

// Steers the chef through the stick's touches toward named objects, one leg after another; a leg
// ends when done, when the chef is within its reach, or after its seconds.
class Steerer {
public:
    struct Leg {
        std::string target;  // made once: a long name would allocate on every look-up
        bool (*done)() = nullptr;
        float seconds = 30.0f;
        float reach = 0.0f;
    };
    explicit Steerer(engine::Engine& engine) : device_(engine.GetSubsystem<engine::InputSystem>().device()) {}

    // One frame's input: walks the current leg, moving to the next once it is over.
    void Steer(const std::vector<Leg>& legs) {
        const Leg& leg = legs[leg_];
        if ((leg.done && leg.done()) || (leg.reach > 0.0f && Near(leg.target, leg.reach)) ||
            ++frames_ > leg.seconds * 60.0f) {
            leg_ = (leg_ + 1) % legs.size();
            frames_ = 0;
            Let();
            return;
        }
        // A tutorial camera show takes the stick; the finger is lifted and pressed again after.
        if (!content_testing::Bot::StickLive()) return Let();
        static const std::string kPlayer = "Player";
        engine::GameObject* goal = engine::GameObject::Find(leg.target);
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
    long frames_ = 0;
    bool held_ = false;
};

using Leg = Steerer::Leg;
using content_testing::Carried;
using content_testing::Stored;

// Dough to the line, the chefs woken, pizzas taken at the output.
std::vector<Leg> Pizzas() {
    return {
        {"DoughTableOutput", [] { return Carried(NAMED("dough")) >= 6; }, 40.0f},
        {"PizzaMachineInput", [] { return Carried(NAMED("dough")) == 0; }, 20.0f},
        {"PizzaMachineLineSaucersArea", [] { return ChefsAwake(); }, 5.0f},
        {"PizzaMachineOutput",
         [] {
             return Carried(NAMED("pizza")) >= 6 ||
                    (Carried(NAMED("pizza")) > 0 && Stored(NAMED("PizzaMachineOutput")) == 0 &&
                     Stored(NAMED("PizzaMachineInput")) == 0);
         },
         40.0f},
    };
}
std::vector<Leg> HallRound() {
    std::vector<Leg> legs = Pizzas();
    legs.push_back({"CheckoutCounter", [] { return Carried(NAMED("pizza")) == 0; }, 20.0f});
    legs.push_back({"RoadMoney", [] { return Stored(NAMED("CheckoutPizzas")) == 0; }, 20.0f});
    return legs;
}
// Pizzas through the doorway to the tables and the window, the café's money picked up, and back.
std::vector<Leg> CafeRound() {
    std::vector<Leg> legs = Pizzas();
    legs.push_back({"CafeBorderMain", nullptr, 20.0f, 0.6f});
    legs.push_back({"CafeBorderNext", nullptr, 10.0f, 0.6f});
    legs.push_back({"CafeTable1Input", [] { return Carried(NAMED("pizza")) <= 2; }, 20.0f});
    legs.push_back({"CafeTable2Input", [] { return Carried(NAMED("pizza")) == 0; }, 20.0f});
    // A few seconds over each money area: the chef's magnet takes what lies there.
    legs.push_back({"CafeTable1MoneyArea", nullptr, 3.0f});
    legs.push_back({"CafeTable2MoneyArea", nullptr, 3.0f});
    legs.push_back({"CafeDrinksMoneyArea", nullptr, 2.0f});
    legs.push_back({"CafeBorderNext", nullptr, 20.0f, 0.6f});
    legs.push_back({"CafeBorderMain", nullptr, 10.0f, 0.6f});
    return legs;
}
std::vector<Leg> YardRound() {
    std::vector<Leg> legs = Pizzas();
    legs.push_back({"CheckoutCounter", [] { return Carried(NAMED("pizza")) <= 3; }, 15.0f});
    legs.push_back({"CourierCounter", [] { return Carried(NAMED("pizza")) == 0; }, 15.0f});
    legs.push_back({"RoadMoney", [] { return PileEmpty(NAMED("RoadMoney")); }, 6.0f});
    legs.push_back({"DrinkMachineMoney", [] { return PileEmpty(NAMED("DrinkMachineMoney")); }, 8.0f});
    legs.push_back({"CourierDockMoney", [] { return PileEmpty(NAMED("CourierDockMoney")); }, 8.0f});
    return legs;
}

enum Stage { kHall = 0, kCafe = 1, kLevel = 2, kStages = 3 };
const char* const kStageNames[] = {"hall", "cafe", "level"};

std::vector<Leg> Round(Stage stage) {
    std::vector<Leg> legs = HallRound();
    if (stage == kHall) return legs;
    for (Leg& leg : CafeRound()) legs.push_back(std::move(leg));
    if (stage == kCafe) return legs;
    for (Leg& leg : YardRound()) legs.push_back(std::move(leg));
    return legs;
}

// ---- the route, played once per run

struct Played {
    std::string folders[kStages];
    float seconds[kStages] = {};
    std::string failed;
};

// Keeps a copy of the saved folder once the records have settled.
void Keep(content_testing::Bot& bot, const Game1& game, Played& played, Stage stage) {
    bot.Wait([] { return false; }, 0.5f);
    played.folders[stage] = FreshFolder();
    std::filesystem::copy(game.folder, played.folders[stage],
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    played.seconds[stage] = bot.time();
}

// The level's route from a fresh save, the play tests' steps in one play; "" or the step that failed.
std::string PlayRoute(Game1& game, Played& played) {
    using content_testing::Bot;
    using content_testing::BuildingNamed;
    using content_testing::Unlocked;
    using namespace content_testing::route;
    Bot bot(*game.engine);
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) bot.Step();
    auto* launcher = engine::FindObjectOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>();
    if (!launcher) return "the starting pile";
    bot.WalkTo(
        "StartMoney", [launcher] { return launcher->isDone(); }, 5.0f);
    if (!bot.WalkTo(
            "DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f))
        return "the dough table";
    if (!Buy(bot, "SauceWorker1", 600.0f)) return "sauce chef 1";
    auto* first = BuildingNamed("SauceWorker1")->GetComponentInChildren<Game::Scripts::Saucer>(true);
    bot.Wait([first] { return first->isSleeping; }, 5.0f);
    if (!bot.WalkTo(
            "SauceWorker1Chef", [first] { return !first->isSleeping; }, 20.0f))
        return "waking sauce chef 1";
    if (!Buy(bot, "WorkerHire", 600.0f)) return "the hire";
    if (!Buy(bot, "SauceWorker2", 900.0f)) return "sauce chef 2";
    auto level = [](const char* name) {
        Game::Scripts::Building* b = BuildingNamed(name);
        return b ? b->persistData->currentLevel : -1;
    };
    if (!Earn(bot, 60, 1200.0f) || !bot.WalkTo(
                                       "DoughTableUpgrade", [&] { return level("DoughTable") == 1; }, 30.0f))
        return "the dough table's level-up";
    if (!Earn(bot, 100, 1500.0f) || !bot.WalkTo(
                                        "PizzaMachineUpgrade", [&] { return level("PizzaMachine") == 1; }, 30.0f))
        return "the machine's level-up";
    if (!Earn(bot, 250, 2000.0f) || !HireOnStaffScreen(bot, "FACTORY", 3, [] { return Managers() == 1; }))
        return "the manager";
    // A ride on the belt with the next dough.
    if (!bot.WalkTo(
            "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f) ||
        !bot.WalkTo(
            "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f))
        return "the dough for the ride";
    auto* ride = TheMachine()->playerTranslate.Get();
    if (!ride || !bot.WalkTo(
                     "PizzaMachineLineRide",
                     [ride] { return Bot::Find("Player")->parent() == ride->followerTransform.Get(); }, 20.0f))
        return "the ride on the belt";
    Keep(bot, game, played, kHall);

    if (!Buy(bot, "Cafe", 2500.0f)) return "the café";
    if (!Buy(bot, "CafeTable1", 2600.0f, "CafeTable1Buy")) return "café table 1";
    if (!bot.Wait([] { return Seated() > 0; }, 40.0f)) return "a customer seated";
    if (!FetchPizzas(bot) || !Go(
                                 bot, "CafeTable1Input", [] { return Carried("pizza") == 0; }, 40.0f))
        return "feeding table 1";
    if (!Earn(bot, 120, 3300.0f) || !HireOnStaffScreen(bot, "CAFE", 0, [] { return CafeWorkers() == 1; }))
        return "the café worker";
    Keep(bot, game, played, kCafe);

    if (!Buy(bot, "DrinkMachine", 3600.0f)) return "the drink machine";
    // The drink stand before the second table: the party decor offered after that table has its buy
    // zone on the stand's, and a chef standing there pays into both.
    if (!Buy(bot, "CafeDrinks", 3900.0f)) return "the café's drinks";
    if (!Buy(bot, "CourierDock", 4200.0f)) return "the courier dock";
    if (!Buy(bot, "CafeTable2", 4500.0f, "CafeTable2Buy")) return "café table 2";
    // A second factory worker, who takes the hall's right half (its row's next level when the first
    // is the hire zone's worker).
    auto right = [] { return Workers(Game::Scripts::AreaType::Room1Right) > 0; };
    for (int tries = 0; tries < 2 && !right(); ++tries)
        if (Earn(bot, 180, 5000.0f)) HireOnStaffScreen(bot, "FACTORY", 0, right);
    if (!right()) return "a worker for the hall's right half";
    Keep(bot, game, played, kLevel);
    return "";
}

std::unique_ptr<Played> played;
const Played& Route() {
    if (!played) {
        played = std::make_unique<Played>();
        Game1 game;
        played->failed = game.Boot() ? PlayRoute(game, *played) : "the boot";
        if (!played->failed.empty())
            played->failed += " (with " + std::to_string(Money()) + " in the wallet, the kept points at " +
                              std::to_string(played->seconds[kHall]) + " and " +
                              std::to_string(played->seconds[kCafe]) + " s)";
    }
    return *played;
}

double Median(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void MeasureStage(benchmark::State& state, Stage stage) {
    const Played& played = Route();
    if (played.folders[stage].empty()) {
        state.SkipWithError(("the route stopped at " + played.failed).c_str());
        return;
    }
    Game1 game(played.folders[stage]);
    if (!game.Boot()) {
        state.SkipWithError("the saved level did not load");
        return;
    }
    saucers.clear();
    for (auto* saucer : engine::FindObjectsOfType<Game::Scripts::Saucer>(true)) saucers.emplace_back(saucer);
    Steerer bot(*game.engine);
    const std::vector<Leg> legs = Round(stage);
    auto frame = [&] {
        bot.Steer(legs);
        game.engine->Step(kFrame);
    };
    // Two minutes of the round: customers come back to the seats, the workers start, the pools fill.
    for (int f = 0; f < 120 * 60; ++f) frame();

    const int agents = Agents();
    zsbench::RawCrowd crowd(std::max(agents, 1));
    for (int i = 0; i < zsbench::kCrowdWarmFrames; ++i) crowd.Frame();
    zsbench::RawBodies bodies;
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Current()->scene().world();
    bodies.Mirror(world);
    const float step = engine::Time::fixedDeltaTime();
    auto& physics = Probe<engine::FrameStage::FixedStep>::clock();
    auto& navigation = Probe<engine::FrameStage::Update>::clock();
    std::vector<double> frames, physicsUs, navigationUs, restUs, rawPhysicsUs, rawCrowdUs, rawUs;
    for (auto* v : {&frames, &physicsUs, &navigationUs, &restUs, &rawPhysicsUs, &rawCrowdUs, &rawUs})
        v->reserve(kMeasuredFrames);
    for (auto _ : state) {
        physics.spent = navigation.spent = {};
        physics.runs = 0;
        bot.Steer(legs);  // the finger's input, not the frame's
        const auto started = Clock::now();
        game.engine->Step(kFrame);
        const double spent = Us(Clock::now() - started);
        // The same frame in the bare libraries, after the level's objects are placed where they are.
        bodies.Mirror(world);
        const auto rawStarted = Clock::now();
        for (int s = 0; s < physics.runs; ++s) bodies.Step(step);
        const auto rawPhysicsDone = Clock::now();
        crowd.Frame();
        const auto rawDone = Clock::now();
        frames.push_back(spent);
        physicsUs.push_back(Us(physics.spent));
        navigationUs.push_back(Us(navigation.spent));
        restUs.push_back(spent - Us(physics.spent) - Us(navigation.spent));
        rawPhysicsUs.push_back(Us(rawPhysicsDone - rawStarted));
        rawCrowdUs.push_back(Us(rawDone - rawPhysicsDone));
        rawUs.push_back(Us(rawDone - rawStarted));
    }
    auto& c = state.counters;
    c["frame_us"] = Median(frames);
    c["physics_us"] = Median(physicsUs);
    c["navigation_us"] = Median(navigationUs);
    c["rest_us"] = Median(restUs);
    c["raw_physics_us"] = Median(rawPhysicsUs);
    c["raw_crowd_us"] = Median(rawCrowdUs);
    const double raw = Median(rawUs);
    c["raw_us"] = raw;
    c["budget_us"] = raw + 167.0;
    c["over_budget_us"] = c["frame_us"].value - (raw + 167.0);
    c["bodies"] = Bodies();
    c["raw_bodies"] = bodies.objects();
    c["agents"] = agents;
    c["persons"] = Customers(Game::Scripts::Stack::CustomerType::Person);
    c["cars"] = Customers(Game::Scripts::Stack::CustomerType::Car);
    c["cafe_customers"] = static_cast<double>(engine::FindObjectsOfType<Game::Scripts::RoomCustomerBrain>().size());
    c["seated"] = Seated();
    c["workers_hall_left"] = Workers(Game::Scripts::AreaType::Room1Left);
    c["workers_hall_right"] = Workers(Game::Scripts::AreaType::Room1Right);
    c["workers_cafe"] = Workers(Game::Scripts::AreaType::Room2);
    c["managers"] = Managers();
    c["couriers"] = static_cast<double>(engine::FindObjectsOfType<Game::Scripts::CourierTask>().size());
    // Allocations over 600 frames, and how many of those frames allocated at all.
    long calls = 0, allocating = 0;
    c["allocs_per_frame"] = zsbench::AllocationsPerFrame(
        [&] {
            const long before = zsbench::AllocationCount();
            frame();
            if (++calls > zsbench::kWarmUpFrames && zsbench::AllocationCount() != before) ++allocating;
        },
        600);
    c["allocating_frames_of_600"] = static_cast<double>(allocating);
    c["note_copies"] = PoolCopies(Game::Content::Prefabs::CustomerNote());
    c["route_s"] = played.seconds[stage];
    c["money"] = Money();
}

void BM_HallFrame(benchmark::State& state) { MeasureStage(state, kHall); }
void BM_CafeFrame(benchmark::State& state) { MeasureStage(state, kCafe); }
void BM_LevelFrame(benchmark::State& state) { MeasureStage(state, kLevel); }
BENCHMARK(BM_HallFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_CafeFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void Boot(benchmark::State& state, bool saved) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string from;
        if (saved) {
            from = Route().folders[kLevel];
            if (from.empty()) {
                state.SkipWithError(("the route stopped at " + Route().failed).c_str());
                return;
            }
        }
        auto game = std::make_unique<Game1>(from);
        state.ResumeTiming();
        if (!game->Boot()) state.SkipWithError("the level did not load");
        state.counters["frames"] = game->bootFrames;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
void BM_LevelBoot(benchmark::State& state) { Boot(state, false); }
void BM_LevelBootSaved(benchmark::State& state) { Boot(state, true); }
BENCHMARK(BM_LevelBoot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelBootSaved)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The route's saved folders.
    if (played)
        for (const std::string& folder : played->folders)
            if (!folder.empty()) std::filesystem::remove_all(folder);
    return 0;
}

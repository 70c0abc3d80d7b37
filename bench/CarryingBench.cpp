// The carrying loop at full load (run by hand: release build, one pinned core).
//   one 1/60 s frame: a player stand-in carrying 150 items that drops one into a storage and takes
//   one back every 0.1 s, so every item re-arranges (tweens) all the time; 20 storages with a zone
//   each, five of them with a worker stand-in standing in storage and zone; Solid and Lerp towers.
// Goal: under 0.1 ms per frame (median). Printed beside it: allocations per frame and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/stack/LerpNodeController.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/Zone.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace {

using namespace ZorvStudio::ArcadeIdleSystem;
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItems = 150;
constexpr int kStorages = 20;
constexpr int kWorkers = 5;
// Scene ties these two numbers to the names "Player" and "Worker" and then puts the objects on
// them by number.
constexpr int kPlayerLayer = 8;
constexpr int kWorkerLayer = 9;

// A character that reports itself stopped with its zone wait completed, and that has no character
// data. It never walks: Scene::Frame raises onZoneWait by hand in place of a real arrival at a
// zone.
class Walker : public engine::MonoBehaviour, public ICarryingCharacter {
public:
    CharacterType type = CharacterType::AI;
    engine::Event<engine::Collider&> onZoneWait;
    CharacterType characterType() const override { return type; }
    // Looked up on the character's own object. Only the player is given an IdleStack; the workers
    // carry nothing.
    IdleStack* idleStack() const override { return GetComponent<IdleStack>(); }
    bool isCharacterStopped() const override { return true; }
    void ClearZoneWaitFired() override {}
    engine::Event<engine::Collider&>* zoneWaitCompleted() override { return &onZoneWait; }
    bool IsZoneWaitCompleted() const override { return true; }
    void SetCarrying(bool) override {}
    std::shared_ptr<CharacterItem> brainCharacterItem() const override { return nullptr; }
    std::shared_ptr<Data::CharacterPersistData> persistData() const override { return nullptr; }
    void InitCharacterPersistData() override {}
};

// Answers questions about the player with constants, and with null for the character, camera,
// money point and brain object, so the level has a hub without a real player behind it.
class Hub : public engine::Behaviour, public IPlayerHub {
public:
    ICarryingCharacter* character() const override { return nullptr; }
    bool IsPlayerVisible() const override { return true; }
    bool IsPlayerStopped() const override { return true; }
    MoneyCollectType moneyCollectType() const override { return MoneyCollectType::Jump; }
    engine::Transform* moneyPoint() const override { return nullptr; }
    float moneyJumpDuration() const override { return 0.25f; }
    float moneyJumpPower() const override { return 1.0f; }
    engine::Ease moneyJumpEase() const override { return engine::Ease::OutCubic; }
    engine::Ease moneyDestroyEase() const override { return engine::Ease::OutBack; }
    float MoneyMultiplier() const override { return 1.0f; }
    engine::Camera* mainCam() const override { return nullptr; }
    engine::GameObject* playerBrainObject() const override { return nullptr; }
};

// The empty override keeps the base level's Start from running in this scene.
class QuietLevel : public Game::Scripts::Managers::Level {
public:
    void Start() override {}
};

// Builds the whole load in its constructor and then advances it through Frame. The engine is the
// first member, so it exists before any object is created and is destroyed after the other
// members. The raw pointers are borrowed; nothing here deletes them.
struct Scene {
    engine::Engine engine;
    IdleStack* stack = nullptr;
    Walker* player = nullptr;
    InputStorage* bench = nullptr;  // dropped into and taken from
    engine::Collider* dropTrigger = nullptr;
    engine::Collider* takeTrigger = nullptr;
    int frame = 0;
    bool dropping = true;

    explicit Scene(IdleStack::TowerMovements movement) {
        engine::Tweens::SetCapacity(1000, 50);
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kWorkerLayer, "Worker");
        GameObject* layers = GameObject::Create("LayerManager");
        // Kept inactive while the component is added and its list filled, so that activation finds
        // it fully set up. The level and the player below are built the same way.
        layers->SetActive(false);
        layers->AddComponent<Game::Scripts::Managers::LayerManager>()->myLayers = {{"Player"}, {"Worker"}, {"Motor"}};
        layers->SetActive(true);
        GameObject::Create("LevelManager")->AddComponent<Game::Scripts::Managers::LevelManager>()->SetEnabled(false);
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        // The right side of an assignment is evaluated first, so the Hub is added before the
        // QuietLevel that refers to it.
        level->AddComponent<QuietLevel>()->playerRefs = level->AddComponent<Hub>();
        level->SetActive(true);
        auto pizza = std::make_shared<Currency>();
        pizza->id = "pizza";

        for (int i = 0; i < kStorages; ++i) {
            GameObject* go = GameObject::Create("storage");
            // Storages stand 4 apart and their boxes are 2 wide, which leaves a gap of 2 between
            // neighbours, so a worker at one storage does not touch the next.
            go->transform()->SetPosition(Vector3(static_cast<float>(i) * 4.0f, 0, 10));
            auto* storage = go->AddComponent<OutputStorage>();
            storage->currency = pizza;
            storage->capacity = 10;
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(Vector3(2, 2, 2));
            storage->trigger = box;
            GameObject* zoneObject = GameObject::Create("zone", go->transform());
            // Puts the zone exactly on its storage, so that one worker stands in both triggers at
            // once.
            zoneObject->transform()->SetLocalPosition(Vector3::zero);
            auto* zoneBox = zoneObject->AddComponent<engine::BoxCollider>();
            zoneBox->SetIsTrigger(true);
            zoneBox->SetSize(Vector3(2, 2, 2));
            zoneObject->AddComponent<Zone>()->allowCharacters = AllowedCharacterBitmaskEnum::All;
            if (i < kWorkers) {
                GameObject* worker = GameObject::Create("worker");
                worker->SetLayer(kWorkerLayer);
                // Same position as storage i. The worker's box, 0.5 by 1 by 0.5, lies wholly
                // inside both 2 by 2 by 2 triggers.
                worker->transform()->SetPosition(Vector3(static_cast<float>(i) * 4.0f, 0, 10));
                worker->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 1, 0.5f));
                // Kinematic, so gravity and contacts do not move the worker out of the triggers
                // during a long run.
                worker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
                worker->AddComponent<Walker>();
            }
        }

        GameObject* go = GameObject::Create("player");
        go->SetActive(false);
        go->SetLayer(kPlayerLayer);
        player = go->AddComponent<Walker>();
        player->type = CharacterType::Player;
        GameObject* point = GameObject::Create("stack point", go->transform());
        LerpNodeController* controller = nullptr;
        // Only the Lerp tower gets a controller; for the Solid one the pointer handed to the stack
        // stays null.
        if (movement == IdleStack::TowerMovements::Lerp) {
            controller = GameObject::Create("lerp controller", go->transform())->AddComponent<LerpNodeController>();
            controller->speeds = {20.0f, 15.0f};
            controller->parent = controller->transform();
        }
        stack = go->AddComponent<IdleStack>();
        stack->character = player;
        stack->isPlayer = true;
        stack->firstStackTransform = point->transform();
        stack->collectibleCurrencies = {pizza};
        // 151 places for 150 items, so the tower still has a free place when everything is
        // carried.
        stack->capacity = kItems + 1;
        // 0.1 s is six frames at 1/60 s, the same interval at which Frame switches direction.
        stack->collectDuration = stack->dropDuration = 0.1f;
        stack->towerMovement = movement;
        stack->lerpNodeController = controller;
        go->SetActive(true);
        stack->AddListener();
        stack->ChangeStackDuration(0.1f);

        GameObject* benchObject = GameObject::Create("bench storage");
        bench = benchObject->AddComponent<InputStorage>();
        bench->currency = pizza;
        // Far more than the 150 items that exist, so the bench storage cannot fill up and refuse a
        // drop.
        bench->capacity = 1000;
        dropTrigger = benchObject->AddComponent<engine::BoxCollider>();
        GameObject* outZone = GameObject::Create("out zone", benchObject->transform());
        // The bench has two colliders: its own for dropping, and this tagged child's for taking
        // back. Frame passes one or the other with the event, so the player never has to move
        // between them.
        outZone->SetTag("OutZone");
        takeTrigger = outZone->AddComponent<engine::BoxCollider>();
        // Runs one frame over the new objects before the tower is filled.
        engine.Step(kFrame);
        for (int i = 0; i < kItems; ++i) {
            GameObject* itemObject = GameObject::Create("pizza");
            auto* item = itemObject->AddComponent<ResourceItem>();
            item->currency = pizza;
            stack->AddOneItem(item);
        }
        // Sixty frames hold ten switches, at frames 0, 6 and so on to 54. Ten is even, so dropping
        // is true again when measuring starts.
        for (int i = 0; i < 60; ++i) Frame();
    }

    // Every 0.1 s the player switches between dropping one item and taking one back.
    void Frame() {
        // Frame 0 raises the event with the drop trigger, frame 6 with the take trigger, frame 12
        // with the drop trigger again. The stack's routines are stopped first, so that the
        // previous direction does not run on beside the new one.
        if (frame % 6 == 0) {
            stack->StopRoutines();
            player->onZoneWait.Raise(dropping ? *dropTrigger : *takeTrigger);
            dropping = !dropping;
        }
        ++frame;
        engine.Step(kFrame);
    }
};

// Tower name, then allocations per frame and worst frame in microseconds. Kept outside Run because
// the scene is gone by the time main prints the table.
std::vector<std::pair<const char*, std::pair<double, double>>> g_figures;

void Run(benchmark::State& state, IdleStack::TowerMovements movement, const char* name) {
    Scene scene(movement);
    // Building the scene and counting allocations both happen before the state loop, so neither is
    // part of the benchmark's time. After ten warm-up frames, the 240 counted frames hold 40
    // switches: 20 drops and 20 takes.
    const double allocs = zsbench::AllocationsPerFrame([&] { scene.Frame(); }, 240);
    double worst = 0.0;
    // Each frame is also timed by hand, because the library's own figure covers all iterations
    // together and would hide a single slow frame. The clock reads and the comparison are inside
    // the measured loop, so they add slightly to its time.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, us);
    }
    state.counters["allocs/frame"] = allocs;
    state.counters["worst_us"] = worst;
    state.counters["carried"] = scene.stack->currentCapacity;
    g_figures.push_back({name, {allocs, worst}});
}

void BM_CarryingFrameSolidTower(benchmark::State& state) { Run(state, IdleStack::TowerMovements::Solid, "solid"); }
BENCHMARK(BM_CarryingFrameSolidTower)->Unit(benchmark::kMicrosecond);

void BM_CarryingFrameLerpTower(benchmark::State& state) { Run(state, IdleStack::TowerMovements::Lerp, "lerp"); }
BENCHMARK(BM_CarryingFrameLerpTower)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv. Whatever remains is reported, and the
    // program ends with 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Printed after the benchmarks, since Run fills g_figures as they go. The column widths match
    // those of the rows below.
    std::printf("\n%-8s %14s %14s\n", "tower", "allocs/frame", "worst frame us");
    for (const auto& [name, figures] : g_figures)
        std::printf("%-8s %14.1f %14.1f\n", name, figures.first, figures.second);
    return 0;
}

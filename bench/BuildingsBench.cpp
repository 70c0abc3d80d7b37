// A level's buildings in steady state (run by hand: release build, one pinned core).
//   one 1/60 s frame: 30 producers (period 3 s, batches of 2, outputs of 4), 5 crafters fed by them,
//   5 locked buildings whose Both price alternates its offer; stand-in carriers take an item from
//   every output every 2 s; two pizza machine lines (three carriers each, a path of 10) fed a dough
//   every 2 s and drained every 2 s. The same scene without the buildings is the baseline.
//   "remade dough": only the 5 crafters and the producers that feed them, with no dough made in
//   advance (as the level's pool has it) and none given back: every dough a crafter converts is
//   destroyed and the pool makes a new one for its producer, so the frame shows what that Destroy
//   and Instantiate cycle costs once warm (five minutes in, when the pool no longer grows).
// Goal: the buildings' work under 0.1 ms per frame (median with minus median without).
// Printed beside it: allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/buildings/Crafter.h"
#include "game/buildings/DefaultOpener.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/DropZone.h"
#include "game/state/saved/IdleFiles.h"

namespace {

using namespace Game::Scripts;
using namespace ZorvStudio::ArcadeIdleSystem;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProducers = 30;
constexpr int kCrafters = 5;
constexpr int kLocked = 5;
constexpr int kMachines = 2;
constexpr int kWarmFrames = 60 * 30;

// Takes the newest item of a storage every 2 s: into an input, or back to the pool.
class Carrier : public engine::Behaviour {
public:
    engine::Ref<Storage> from;
    engine::Ref<InputStorage> to;
    float timer = 0.0f;
    void Update() override {
        timer += engine::Time::deltaTime();
        if (timer < 2.0f) return;
        timer = 0.0f;
        Storage* storage = from.Get();
        if (!storage || (to.Get() && to.Get()->isFull)) return;
        ResourceItem* item = storage->TakeLastItem();
        if (!item) return;
        if (InputStorage* input = to.Get())
            input->StartCoroutine(input->AddItem(item, 0.25f));
        else
            ZorvStudio::ZObjectPool::Instance()->DestroyObject(item->gameObject());
    }
};

std::filesystem::path Folder(const char* name) {
    auto path =
        std::filesystem::temp_directory_path() / (std::string("zs-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

struct Scene {
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    engine::Prefab dough, pizza;

    // `craftersOnly`: the remade-dough scene.
    explicit Scene(bool withBuildings, bool craftersOnly = false) : folder(Folder(withBuildings ? "with" : "without")) {
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.string()});
        engine::Tweens::SetCapacity(1000, 200);
        auto doughCurrency = std::make_shared<Currency>();
        doughCurrency->id = "dough";
        auto pizzaCurrency = std::make_shared<Currency>();
        pizzaCurrency->id = "pizza";
        dough = Template("Dough", doughCurrency);
        pizza = Template("Pizza", pizzaCurrency);
        GameObject* poolObject = GameObject::Create("Pool");
        poolObject->SetActive(false);
        poolObject->AddComponent<ZorvStudio::ZObjectPool>(
            std::vector<ZorvStudio::InitObject>{{dough, craftersOnly ? 0 : 200}, {pizza, 50}});
        poolObject->SetActive(true);
        // The carriers run in both scenes; without buildings they find nothing to carry.
        std::vector<Producer*> producers;
        for (int i = 0; i < (craftersOnly ? kCrafters : kProducers); ++i) {
            Producer* p = withBuildings ? MakeProducer<Producer>("producer" + std::to_string(i), 3.0f) : nullptr;
            auto* carrier = GameObject::Create("carrier")->AddComponent<Carrier>();
            carrier->timer = 0.05f * static_cast<float>(i);
            if (p) {
                producers.push_back(p);
                if (i >= kCrafters) carrier->from = p->outputStorage.Get();
            }
        }
        for (int i = 0; i < kCrafters; ++i) {
            Crafter* c = withBuildings ? MakeProducer<Crafter>("crafter" + std::to_string(i), 1.0f) : nullptr;
            auto* feeder = GameObject::Create("feeder")->AddComponent<Carrier>();
            auto* drain = GameObject::Create("drain")->AddComponent<Carrier>();
            if (c) {
                feeder->from = producers[static_cast<size_t>(i)]->outputStorage.Get();
                feeder->to = c->inputStorage.Get();
                drain->from = c->outputStorage.Get();
            }
        }
        if (withBuildings && !craftersOnly)
            for (int i = 0; i < kLocked; ++i) MakeLocked("locked" + std::to_string(i));
        for (int i = 0; i < (craftersOnly ? 0 : kMachines); ++i) {
            Machine* m = withBuildings ? MakeMachine(doughCurrency) : nullptr;
            auto* feeder = GameObject::Create("machine feeder")->AddComponent<Carrier>();
            auto* drain = GameObject::Create("machine drain")->AddComponent<Carrier>();
            if (m) {
                feeder->from = producers[static_cast<size_t>(kCrafters + i)]->outputStorage.Get();
                feeder->to = m->inputStorage.Get();
                drain->from = m->machineSlots.front().Get()->outputStorage.Get();
            }
        }
        // Past every speed-up and into steady state: half a minute, by when the machines' lines, the
        // routines and the storages' lists have met their largest load once, as in a running game.
        for (int i = 0; i < (craftersOnly ? 60 * 300 : kWarmFrames); ++i) Frame();
    }
    ~Scene() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    static engine::Prefab Template(const std::string& name, std::shared_ptr<Currency> currency) {
        return engine::Prefab(name, [currency](engine::Transform* parent) {
            GameObject* go = GameObject::Create("item", parent);
            go->AddComponent<ResourceItem>()->currency = currency;
            return go;
        });
    }

    std::shared_ptr<BuildingItem> Item(const std::string& id, float period) {
        auto item = std::make_shared<BuildingItem>();
        item->id = id;
        item->cost.amount = 100;
        item->produceDuration = period;
        item->outputCapacity = 4;
        item->inputCapacity = 5;
        item->produceItem = {dough, 2};
        item->craftItem.yieldResource = pizza;
        item->craftItem.resource = dough;
        item->timerGroup.zoneGroup = {ZoneType::Currency, 2.0f, 3.0f};
        return item;
    }

    template <typename T>
    T* MakeProducer(const std::string& id, float period) {
        auto item = Item(id, period);
        Data::BuildingPersistData saved(true, true, item);
        engine::SaveSystem::Store().Save(id, saved, IdleFiles::Buildings());
        GameObject* root = GameObject::Create(id);
        root->SetActive(false);
        root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        root->AddComponent<DefaultOpener>();
        auto* p = root->AddComponent<T>();
        p->buildingItem = item;
        p->itemTemplate = dough;
        p->useSpeedUp = false;
        p->resourcesSpawnPoint = GameObject::Create("spawn", root->transform())->transform();
        p->outputStorage = GameObject::Create("output", root->transform())->AddComponent<OutputStorage>();
        if constexpr (std::is_base_of_v<Crafter, T>) {
            p->itemTemplate = pizza;
            p->inputStorage = GameObject::Create("input", root->transform())->AddComponent<InputStorage>();
            p->craftingPoint = GameObject::Create("crafting", root->transform())->transform();
            p->exitPoint = GameObject::Create("exit", root->transform())->transform();
        }
        root->SetActive(true);
        return p;
    }

    Machine* MakeMachine(std::shared_ptr<Currency> doughCurrency) {
        GameObject* root = GameObject::Create("machine");
        root->SetActive(false);
        auto* m = root->AddComponent<Machine>();
        m->tileSizes = {10.0f};
        m->endSizes = {10.0f};
        m->sauces = {true, true, true};
        auto* path = GameObject::Create("path", root->transform())->AddComponent<engine::Spline>();
        path->SetType(engine::SplineType::Linear);
        path->AddPoint(engine::Vector3::zero);
        GameObject* end = GameObject::Create("end", path->transform());
        path->AddPoint(end->transform());
        m->lineSpline = path;
        m->splineEndPoint = end->transform();
        // The belt, whose second material scrolls every frame the line works.
        auto* belt = GameObject::Create("belt", root->transform())->AddComponent<engine::MeshRenderer>();
        belt->SetSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
        m->tileRenderer = belt;
        auto* input = GameObject::Create("input", root->transform())->AddComponent<InputStorage>();
        input->capacity = 5;
        input->currency = doughCurrency;
        input->isMachine = true;
        m->inputStorage = input;
        auto* output = GameObject::Create("output", root->transform())->AddComponent<OutputStorage>();
        output->capacity = 4;
        output->isMachineOutput = true;
        output->machine = m;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("carrier", root->transform());
            auto* follower = go->AddComponent<engine::SplineFollower>();
            follower->SetSpline(path);
            follower->SetEnabled(false);
            auto* slot = go->AddComponent<MachineSlot>();
            slot->machine = m;
            slot->outputStorage = output;
            slot->splineController = follower;
            engine::Ref<MachineSlot> ref(slot);
            follower->AddTriggerAtDistance(7.5f, [ref] {
                if (ref) ref.Get()->PizzaBake();
            });
            for (int k = 0; k < 3; ++k)
                follower->AddTriggerAtDistance(2.0f + 2.0f * k, [ref, k] {
                    if (ref) ref.Get()->PizzaModelOpen(k);
                });
            follower->onEndReached.Attach([ref] {
                if (ref) ref.Get()->OnEndReached();
            });
            m->machineSlots.emplace_back(slot);
        }
        root->SetActive(true);
        return m;
    }

    void MakeLocked(const std::string& id) {
        auto item = Item(id, 1.0f);
        item->cost.costType = CostType::Both;
        item->cost.rewardAmount = 2;
        GameObject* root = GameObject::Create(id);
        root->SetActive(false);
        root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        root->AddComponent<DefaultOpener>();
        auto* b = root->AddComponent<Building>();
        b->buildingItem = item;
        b->isAvailable = true;
        b->dropZone = GameObject::Create("buy", root->transform())->AddComponent<DropZone>();
        root->SetActive(true);
    }

    void Frame() { engine->Step(kFrame); }

    // Items stored in every output and input (shows the scene is busy).
    int Stored() const {
        int n = 0;
        for (Storage* s : engine::FindObjectsOfType<Storage>()) n += static_cast<int>(s->items.size());
        return n;
    }
};

std::vector<std::pair<const char*, double>> g_allocations;

void Run(benchmark::State& state, bool withBuildings, const char* name, bool craftersOnly = false) {
    Scene scene(withBuildings, craftersOnly);
    const double allocs = zsbench::AllocationsPerFrame([&] { scene.Frame(); }, 600);
    bool known = false;
    for (const auto& entry : g_allocations) known = known || entry.first == name;
    if (!known) g_allocations.push_back({name, allocs});
    state.counters["allocs/frame"] = allocs;
    for (auto _ : state) scene.Frame();
    state.counters["stored"] = scene.Stored();
}

void BM_LevelFrameWithBuildings(benchmark::State& state) { Run(state, true, "with buildings"); }
BENCHMARK(BM_LevelFrameWithBuildings)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithoutBuildings(benchmark::State& state) { Run(state, false, "without"); }
BENCHMARK(BM_LevelFrameWithoutBuildings)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameRemadeDough(benchmark::State& state) { Run(state, true, "remade dough", true); }
BENCHMARK(BM_LevelFrameRemadeDough)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-16s %14s\n", "scene", "allocs/frame");
    for (const auto& [name, allocs] : g_allocations) std::printf("%-16s %14.3f\n", name, allocs);
    return 0;
}

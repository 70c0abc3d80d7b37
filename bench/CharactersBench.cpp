// Character figures beside the crowd anchor (run by hand: release build, one pinned core).
//   one frame of 100 characters (Character, CharacterAnimator, NavMeshAgent and a shuttling brain)
//   vs  a bare Detour crowd of the same 100 (bench/RawCrowd.cpp)
//   one frame of 100 hired workers (AIWorkerEasyBrain with stacks and animators) shuttling between
//   outputs on the crowd's Home row and inputs on its Away row  vs  the same crowd
//   one frame of 100 café customers (RoomCustomerBrain, CustomerMovement, CustomerAnimator) walking
//   between seat points on the Home row and exit points on the Away row  vs  the same crowd
//   one frame of 100 road customers (CustomerStacker, CustomerAnimator) served a pizza each, walking
//   to their drink point on the Away row and out to their exit on the Home row, sent back to their
//   drink point as they near the exit  vs  the same crowd
// Goal: each at most 1.5 x the crowd plus 0.2 ms a frame; allocations per steady frame are reported.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "bench/RawCrowd.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/brains/CharacterBrainBase.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/AreaController.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/catalogue/WorkerItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"

namespace {

using Game::Scripts::CharacterAnimator;

// Walks between its two points like the anchor's agents, writing "Velocity" every frame.
class ShuttleBrain : public Game::Scripts::CharacterBrainBase {
public:
    // The two ends of the walk. The benchmark places the body at a and sends the agent to b before
    // the first frame.
    engine::Vector3 a, b;
    // Which end the agent is heading for now. It starts true to match that first destination.
    // Starting false, the first arrival at b would flip it to true and order a second walk to b,
    // wasting a turn.
    bool toB = true;
    // Not owned, and used without a null check, so it must be set before the first Logic call.
    CharacterAnimator* animator = nullptr;

    void InitProperties() override {}  // no wallet or layers in the bench
    void Movement() override {}
    void OnCharacterLevelUpgrade(const CharacterItemPtr&) override {}
    // Polls for arrival instead of waiting for an event. The velocity is written before the early
    // return, so the animator gets a value on walking frames as well as on turning ones.
    void Logic() override {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        animator->SetVelocity(agent->velocity().magnitude());
        // The pending test comes first, so an agent whose new route is not ready is not judged by
        // its remaining distance. With 0.6 left it walks on; with 0.4 left it turns round.
        if (agent->pathPending() || agent->remainingDistance() > 0.5f) return;
        toB = !toB;
        agent->SetDestination(toB ? b : a);
    }
};

// Google Benchmark may call this function several times while it looks for an iteration count, so
// the engine, the mesh and all agents are built afresh on each call. Everything before the state
// loop is untimed.
void BM_Characters100Agents(benchmark::State& state) {
    engine::Engine engine;
    engine::NavMesh::Build(zsbench::CrowdLevel());
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("worker");
        go->transform()->SetPosition(zsbench::CrowdHome(i));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* animator = go->AddComponent<CharacterAnimator>();
        animator->animator = go->AddComponent<engine::Animator>();
        auto* character = go->AddComponent<Game::Scripts::Character>();
        character->characterAnimator = animator;
        auto* brain = go->AddComponent<ShuttleBrain>();
        // The links are set by hand because InitProperties is empty in this brain. Logic follows
        // navMeshAgent and animator without checks, so both must be in place before a frame is
        // stepped.
        brain->navMeshAgent = agent;
        brain->animator = animator;
        brain->_character = character;
        brain->a = zsbench::CrowdHome(i);
        brain->b = zsbench::CrowdAway(i);
        agent->SetDestination(brain->b);
    }
    // Warm-up frames come before both measurements, so the start from rest and the first path
    // requests stay out of the figures.
    engine.Run(zsbench::kCrowdWarmFrames, zsbench::kCrowdFrame);
    // The allocation count steps real frames of its own. It sits before the state loop so that the
    // counting adds nothing to the measured time.
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(zsbench::kCrowdFrame); });
    // One iteration is one frame, so the time reported per iteration can be compared directly with
    // the crowd's frame.
    for (auto _ : state) engine.Step(zsbench::kCrowdFrame);
    // Items are agent-frames: 1,000 iterations with 100 agents count as 100,000 items.
    state.SetItemsProcessed(state.iterations() * zsbench::kCrowdAgents);
}
BENCHMARK(BM_Characters100Agents);

// ---- hired workers

namespace carrying = ZorvStudio::ArcadeIdleSystem;
// Used both to name the layer in MakeWorld and to tag each worker. The two uses must agree, or the
// workers would sit on a layer that does not carry the "Worker" name.
constexpr int kWorkerLayer = 9;
// Starting stock of each output. The benchmark itself never refills one, so 100 outputs begin with
// 60 x 100 = 6,000 pizzas between them. It must stay within the capacity of 1000 set in
// MakeStorage.
constexpr int kItemsPerOutput = 60;

// Each call makes a separate object, even for a repeated id: two calls with "pizza" give equal ids
// but different pointers. Code that wants one shared currency has to pass the same pointer on, as
// the workers benchmark does with money.
std::shared_ptr<carrying::Currency> Currency(const std::string& id) {
    auto c = std::make_shared<carrying::Currency>();
    c->id = id;
    return c;
}

// The wallet with the worker's record, the worker layer, the Pizza level's Room1Left registry.
void MakeWorld(const std::shared_ptr<carrying::WorkerItem>& item, const std::shared_ptr<carrying::Currency>& money) {
    engine::GameObject* wallet = engine::GameObject::Create("Wallet");
    // Kept inactive until the references are filled, so the wallet's components come to life with
    // their currencies and characters already there. The layer manager below is built the same
    // way.
    wallet->SetActive(false);
    auto* refs = wallet->AddComponent<carrying::IdleReferences>();
    refs->moneyCurrency = money;
    refs->diamondCurrency = Currency("diamond");
    refs->ticketCurrency = Currency("ticket");
    refs->pizzaCurrency = Currency("pizza");
    // Reuses the pointers assigned just above, so a currency found through this list is the same
    // object as the one in its named field. It must therefore come after those assignments.
    refs->currencies = {money, refs->diamondCurrency, refs->ticketCurrency, refs->pizzaCurrency};
    refs->characters = {item};
    wallet->AddComponent<carrying::IdleEvents>();
    wallet->AddComponent<carrying::IdleInventory>();
    wallet->SetActive(true);
    // The layer gets its name before the layer manager is switched on, since that manager's list
    // refers to layers by name.
    engine::LayerMask::SetLayerName(kWorkerLayer, "Worker");
    engine::GameObject* layers = engine::GameObject::Create("LayerManager");
    layers->SetActive(false);
    layers->AddComponent<Game::Scripts::Managers::LayerManager>()->myLayers = {{"Player"}, {"Worker"}, {"Motor"}};
    layers->SetActive(true);
    Game::Scripts::Managers::GameManager::Instance();
}

// Builds one storage of type T, stocks it and enters it in the manager's target list. The caller
// must have the manager active with its area group set, and must pass the same pizza pointer for
// all storages so that the goods match.
template <typename T>
T* MakeStorage(engine::Vector3 at, int layer, const std::shared_ptr<carrying::Currency>& pizza, int stored,
               Game::Scripts::WorkerManager& manager) {
    engine::GameObject* go = engine::GameObject::Create("storage");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    go->SetActive(false);
    auto* storage = go->AddComponent<T>();
    storage->currency = pizza;
    storage->capacity = 1000;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.6f, 2, 0.6f});
    // As a trigger the box reports overlaps without blocking, so a worker can walk into the
    // storage's spot.
    box->SetIsTrigger(true);
    go->SetActive(true);
    // Pieces go straight into the items list, each a child of the storage and carrying its
    // currency. Inputs pass 0 and start empty.
    for (int i = 0; i < stored; ++i) {
        auto* piece = engine::GameObject::Create("pizza", go->transform())->AddComponent<carrying::ResourceItem>();
        piece->currency = pizza;
        storage->items.emplace_back(piece);
    }
    // The loop above fills the list behind the storage's back, so the storage has to re-examine
    // its contents once the last piece is in.
    storage->CheckState();
    // Registered last, so the manager is handed a storage that is already stocked and checked. All
    // storages go under the same area and level, which lets them serve as one shared pool of
    // targets.
    manager.AddTargetToArea(storage, Game::Scripts::AreaType::Room1Left, carrying::GameAreaLevel::Pizza);
    return storage;
}

// 4,800 frames, which is 80 seconds of play at 60 frames a second.
constexpr int kShuttleWarmFrames = 60 * 80;

// Set-up runs in dependency order: currencies and the worker record, the world that refers to
// them, the manager, the storages that register with it, and last the workers that look for those
// storages.
void BM_Workers100Shuttling(benchmark::State& state) {
    // Log lines written to the terminal inside a timed frame would be charged to that frame.
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    engine::NavMesh::Build(zsbench::CrowdLevel());
    auto money = Currency("money");
    auto pizza = Currency("pizza");
    // One record serves all the workers: the wallet lists it, and each stack and brain points to
    // it. Changing a number here changes the load of the whole crowd.
    auto item = std::make_shared<carrying::WorkerItem>();
    item->id = "worker";
    item->collectCapacity = 1;
    item->collectDuration = 0.2f;
    item->movementSpeed = 3.5f;
    item->cost.currency = money;
    MakeWorld(item, money);
    engine::GameObject* managerObject = engine::GameObject::Create("WorkerManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<Game::Scripts::WorkerManager>();
    Game::Scripts::WorkerManager::WorkerAreaGroup group;
    group.areaControllers.emplace_back(
        engine::GameObject::Create("area")->AddComponent<Game::Scripts::AreaController>());
    // The group is copied into the list, so its controllers must be added before this line. The
    // manager's object is still inactive here and wakes with its areas known.
    manager->workerAreaGroups = {group};
    managerObject->SetActive(true);
    // All 200 storages are made before the first worker, so no worker wakes to a partial list of
    // targets.
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        MakeStorage<carrying::OutputStorage>(zsbench::CrowdHome(i), 11, pizza, kItemsPerOutput, *manager);
        MakeStorage<carrying::InputStorage>(zsbench::CrowdAway(i), 3, pizza, 0, *manager);
    }
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("worker");
        go->SetLayer(kWorkerLayer);
        go->transform()->SetPosition(zsbench::CrowdHome(i));
        // Inactive while it is wired: the brain, stack and character refer to one another, and
        // none should start with a link still empty.
        go->SetActive(false);
        // Kinematic, so physics forces do not fight the movement that the agent gives the worker.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* character = go->AddComponent<Game::Scripts::Character>();
        auto* animator = go->AddComponent<CharacterAnimator>();
        animator->animator = go->AddComponent<engine::Animator>();
        character->characterAnimator = animator;
        auto* brain = go->AddComponent<Game::Scripts::AIWorkerEasyBrain>();
        // The stack sits on a child object, so it travels with the worker. Its character, record
        // and accepted currency are set before the character is given the stack.
        auto* stack = engine::GameObject::Create("stack", go->transform())->AddComponent<carrying::IdleStack>();
        stack->character = character;
        stack->characterItem = item;
        stack->collectibleCurrencies = {pizza};
        character->SetIdleStack(stack);
        brain->characterItem = item;
        brain->stacker = stack;
        brain->navMeshAgent = agent;
        brain->_character = character;
        brain->roomType = Game::Scripts::Managers::RoomType::Factory;
        go->SetActive(true);
    }
    // Past the workers' first trips, as in a game that has been running: a worker's first pick-up
    // and drop at each of the 200 storages sizes their lists and the stack's animator parameters,
    // which is set-up, not steady work.
    engine.Run(kShuttleWarmFrames, zsbench::kCrowdFrame);
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(zsbench::kCrowdFrame); }, 600);
    for (auto _ : state) engine.Step(zsbench::kCrowdFrame);
    state.SetItemsProcessed(state.iterations() * zsbench::kCrowdAgents);
}
BENCHMARK(BM_Workers100Shuttling);

// ---- café customers

// Sends its customer back the other way each time it arrives (a task with no side effect).
class CafeShuttle : public engine::Behaviour {
public:
    Game::Scripts::CustomerMovement* movement = nullptr;
    // The ends of the walk, owned by the scene. Both must be set before the first Update, which
    // dereferences them.
    engine::Transform* seat = nullptr;
    engine::Transform* exit = nullptr;
    // Starts true because the benchmark orders the first walk to the exit. On the first arrival it
    // flips to false and the customer heads for the seat.
    bool toExit = true;
    void Update() override {
        // A task other than None means the customer is still on its way. GetTarget below hands
        // over a new task, so one arrival causes one turn.
        if (movement->customerTask != Game::Scripts::CustomerTask::None) return;
        toExit = !toExit;
        movement->GetTarget(toExit ? *exit : *seat, Game::Scripts::CustomerTask::RewardZone);
    }
};

// Unlike the workers, these customers are built on active objects. That works here because each
// one is fully wired before any frame is stepped.
void BM_CafeCustomers100(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    engine::NavMesh::Build(zsbench::CrowdLevel());
    auto* manager = engine::GameObject::Create("Cafe")->AddComponent<Game::Scripts::CafeCustomerManager>();
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        engine::Transform* seat = engine::GameObject::Create("seat")->transform();
        seat->SetPosition(zsbench::CrowdHome(i));
        engine::Transform* exit = engine::GameObject::Create("exit")->transform();
        exit->SetPosition(zsbench::CrowdAway(i));
        engine::GameObject* go = engine::GameObject::Create("customer");
        go->transform()->SetPosition(zsbench::CrowdHome(i));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* animator = go->AddComponent<Game::Scripts::CustomerAnimator>();
        animator->animator = go->AddComponent<engine::Animator>();
        auto* movement = go->AddComponent<Game::Scripts::CustomerMovement>();
        movement->agent = agent;
        auto* brain = go->AddComponent<Game::Scripts::RoomCustomerBrain>();
        brain->customerMovement = movement;
        brain->customerAnimator = animator;
        brain->agent = agent;
        // Called after the movement, animator and agent links are set, so that they are there for
        // whatever Init does with them.
        brain->Init(*manager, nullptr, 3.5f, nullptr);
        auto* shuttle = go->AddComponent<CafeShuttle>();
        shuttle->movement = movement;
        shuttle->seat = seat;
        shuttle->exit = exit;
        // Gives the first task by hand, since the shuttle acts on a finished one. The target must
        // be the exit to agree with toExit.
        movement->GetTarget(*exit, Game::Scripts::CustomerTask::RewardZone);
    }
    engine.Run(zsbench::kCrowdWarmFrames, zsbench::kCrowdFrame);
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(zsbench::kCrowdFrame); });
    for (auto _ : state) engine.Step(zsbench::kCrowdFrame);
    state.SetItemsProcessed(state.iterations() * zsbench::kCrowdAgents);
}
BENCHMARK(BM_CafeCustomers100);

// ---- road customers

// Sends each customer that came near its exit back to its drink point, before the customer's own
// Update would let it leave (within 1.5 of the exit).
class RoundTrips : public engine::Behaviour {
public:
    // Runs parallel to exits: customers[i] leaves at exits[i], so the two lists must be filled
    // together and in the same order.
    std::vector<Game::Scripts::CustomerStacker*> customers;
    std::vector<engine::Vector3> exits;
    // Counts turns since the start, including those during set-up and warm-up, so a reader has to
    // take a difference.
    int trips = 0;
    void Update() override {
        for (size_t i = 0; i < customers.size(); ++i) {
            Game::Scripts::CustomerStacker* c = customers[i];
            if (c->roadState != Game::Scripts::FactoryCustomerRoadState::Exit) continue;
            // Turning at 2.5 leaves a margin of 1.0 before the leaving distance of 1.5. A customer
            // 3.0 away walks on and one 2.4 away is turned. The margin must exceed the distance
            // walked in one frame, or a customer could slip past between two checks.
            if (engine::Vector3::Distance(c->transform()->position(), exits[i]) > 2.5f) continue;
            c->roadState = Game::Scripts::FactoryCustomerRoadState::Drink;
            ++trips;
        }
    }
};

// Customers are served one after another with the engine running, so the early ones are already
// walking, and being turned round, while later ones are still being built.
void BM_Customers100Walking(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    engine::NavMesh::Build(zsbench::CrowdLevel());
    engine::Prefab note("Note", [](engine::Transform* parent) { return engine::GameObject::Create("Note", parent); });
    // The pool is given the same prefab that the pile uses as its template, and it exists before
    // the pile is switched on.
    engine::GameObject::Create("ZObjectPool")
        ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{note, 0}});
    engine::GameObject* pileObject = engine::GameObject::Create("Pile");
    pileObject->SetActive(false);
    auto* pile = pileObject->AddComponent<carrying::MoneySpawner>();
    pile->objectTemplate = note;
    pile->slots.push_back(engine::GameObject::Create("PileSlot", pileObject->transform())->transform());
    pileObject->SetActive(true);
    engine::GameObject* managerObject = engine::GameObject::Create("CustomerManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<Game::Scripts::CustomerManager>();
    managerObject->SetActive(true);
    auto pizza = Currency("pizza");
    // Starts with empty lists, which its Update simply loops over zero times. A customer joins
    // after it has set off for its drink.
    auto* trips = engine::GameObject::Create("RoundTrips")->AddComponent<RoundTrips>();
    for (int i = 0; i < zsbench::kCrowdAgents; ++i) {
        engine::GameObject* pointObject = engine::GameObject::Create("DrinkPoint");
        pointObject->transform()->SetPosition(zsbench::CrowdAway(i));
        auto* point = pointObject->AddComponent<Game::Scripts::DrinkComplete>();
        point->customerPoint = pointObject->transform();
        engine::GameObject* exit = engine::GameObject::Create("Exit");
        exit->transform()->SetPosition(zsbench::CrowdHome(i));
        // Each customer has a counter of its own holding a single pizza, so none waits for stock
        // or takes another's piece.
        auto* counter = engine::GameObject::Create("Counter")->AddComponent<carrying::InputStorage>();
        counter->currency = pizza;
        auto* piece = engine::GameObject::Create("pizza", counter->transform())->AddComponent<carrying::ResourceItem>();
        piece->currency = pizza;
        piece->value = 1;
        counter->items.emplace_back(piece);
        counter->CheckState();

        engine::GameObject* go = engine::GameObject::Create("customer");
        go->transform()->SetPosition(zsbench::CrowdHome(i));
        go->SetActive(false);
        auto* stacker = go->AddComponent<Game::Scripts::CustomerStacker>();
        stacker->slot = engine::GameObject::Create("Slot", go->transform())->transform();
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // The agent starts switched off and nothing in this function turns it on, so that is left
        // to the customer's own code.
        agent->SetEnabled(false);
        stacker->agent = agent;
        auto* look = go->AddComponent<Game::Scripts::CustomerAnimator>();
        look->animator = go->AddComponent<engine::Animator>();
        stacker->customerAnimator = look;
        go->SetActive(true);
        stacker->Init(1, 1, 2, 2, 100.0f, exit->transform(), true);
        stacker->SetInputStorage(counter, nullptr, pile);
        // Served at once; the take after 0.32 s sends it to the only drink point listed then.
        manager->customerDrinkPoints = {point};
        // The drink point list was replaced, not extended, just above. Customer i must therefore
        // have chosen its point before the next pass puts point i + 1 in the list, which is why
        // the loop below waits.
        stacker->OnPointReached();
        // Stops as soon as the customer sets off. At 60 frames a second the 0.32 s take needs
        // about 20 frames, so the cap of 60 leaves ample room and still ends the wait if service
        // fails.
        for (int f = 0; f < 60 && stacker->roadState != Game::Scripts::FactoryCustomerRoadState::Drink; ++f)
            engine.Step(zsbench::kCrowdFrame);
        // Without this check a customer stuck at its counter would make the frame look cheaper
        // than one with 100 walkers. The return skips the timed loop.
        if (stacker->roadState != Game::Scripts::FactoryCustomerRoadState::Drink) {
            state.SkipWithError("a customer was not sent for drinks");
            return;
        }
        // Both lists grow together here, which keeps their indices in step. The position stored is
        // the one the Exit object was given.
        trips->customers.push_back(stacker);
        trips->exits.push_back(zsbench::CrowdHome(i));
    }
    engine.Run(zsbench::kCrowdWarmFrames * 2, zsbench::kCrowdFrame);
    state.counters["allocs/frame"] = zsbench::AllocationsPerFrame([&] { engine.Step(zsbench::kCrowdFrame); });
    // Read after the warm-up and the allocation count, so that the counter covers timed frames
    // alone: 130 before and 180 after gives 50. A value of zero over a long run would mean that
    // the customers were not making their rounds.
    const int before = trips->trips;
    for (auto _ : state) engine.Step(zsbench::kCrowdFrame);
    state.counters["round trips"] = trips->trips - before;
    state.SetItemsProcessed(state.iterations() * zsbench::kCrowdAgents);
}
BENCHMARK(BM_Customers100Walking);

}  // namespace

int main(int argc, char** argv) {
    // Each pair names a benchmark and the anchor it is divided by. The names are plain strings
    // that must match the registered functions, so renaming a benchmark means changing it here
    // too. The anchor is defined in bench/RawCrowd.cpp, which has to be linked in.
    return zsbench::RunWithRatios(argc, argv,
                                  {{"BM_Characters100Agents", "BM_RawDetourCrowd100Agents"},
                                   {"BM_Workers100Shuttling", "BM_RawDetourCrowd100Agents"},
                                   {"BM_Customers100Walking", "BM_RawDetourCrowd100Agents"},
                                   {"BM_CafeCustomers100", "BM_RawDetourCrowd100Agents"}});
}

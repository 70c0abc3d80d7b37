/*
 * Runs factory workers through their cycle of claiming an output, loading, claiming an input and
 * unloading, and a manager that walks to sleeping chefs. The fixture prepares the catalogue item,
 * the navigation mesh and a worker manager with a left and a right area; tests then add storages
 * and workers. A claim takes a storage out of its area's available list and a release puts it
 * back, which is how workers keep off each other's storages. Most tests step the scene up to a
 * bound and compare claims, item counts and movement. The last one lets two workers run for a
 * simulated minute and checks that no item is lost and nobody gets stuck.
 */
#include <algorithm>
#include <map>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/catalogue/WorkerItem.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using Game::Scripts::Managers::RoomType;
using ZorvStudio::ArcadeIdleSystem::IdleStack;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::StackStates;
using ZorvStudio::ArcadeIdleSystem::Storage;
using ZorvStudio::ArcadeIdleSystem::WorkerItem;

// One half of the factory on a 30 x 20 navigation mesh: a pizza output and input, their worker
// points, the Room1Left registry of the Pizza level.
class WorkerCycleTest : public CharacterTest {
protected:
    std::shared_ptr<WorkerItem> workerItem = std::make_shared<WorkerItem>();
    Game::Scripts::Managers::GameManager* gameManager = nullptr;
    WorkerManager* manager = nullptr;
    AreaController* area = nullptr;       // Room1Left
    AreaController* rightArea = nullptr;  // Room1Right

    WorkerCycleTest() {
        workerItem->id = "worker";
        // A load is two items, so an output holding four keeps two after one trip.
        workerItem->collectCapacity = 2;
        workerItem->collectDuration = 0.2f;
        workerItem->movementSpeed = 6.0f;
        workerItem->cost.currency = money;
        characters = {playerItem, workerItem};
        MakeWallet();
        gameManager = MakeGameManager();
        MakeLayersAndLevel(fakes->AddComponent<EmptyHub>());
        engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.1f, 0}, {30, 0.2f, 20})});
        engine::GameObject* go = engine::GameObject::Create("WorkerManager");
        // The manager stays inactive until its canvas, views and areas are assigned.
        go->SetActive(false);
        manager = go->AddComponent<WorkerManager>();
        manager->characterUpgradeCanvas = fakes->AddComponent<BasicStaffCanvas>();
        for (int i = 0; i < 3; ++i) manager->characterUpgradeViews.emplace_back(fakes->AddComponent<BasicStaffRow>());
        area = engine::GameObject::Create("Area")->AddComponent<AreaController>();
        rightArea = engine::GameObject::Create("AreaRight")->AddComponent<AreaController>();
        rightArea->areaType = AreaType::Room1Right;
        WorkerManager::WorkerAreaGroup group;
        group.areaControllers = {area, rightArea};
        // The one group stands for the Pizza level, under which MakeStorage registers its
        // storages.
        manager->workerAreaGroups = {group};
        go->SetActive(true);
    }

    // Makes a storage with ten places and registers it through the worker manager, as a claim can
    // only find what its area knows. Without a given half it goes to the left one.
    template <typename T>
    T* MakeStorage(const std::string& name, engine::Vector3 at, int layer, int stored,
                   AreaType half = AreaType::Room1Left) {
        T* storage = MakeTriggerStorage<T>(name, at, layer, 10, stored);
        manager->AddTargetToArea(storage, half, GameAreaLevel::Pizza);
        return storage;
    }

    // Assembles a worker while it is inactive and activates it last, with every reference in
    // place. It belongs to the left half of the factory, but a caller may still change areaType
    // before stepping, since the first claim comes only after a delay.
    AIWorkerEasyBrain* MakeWorker(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Worker");
        go->SetLayer(kWorkerLayer);
        go->transform()->SetPosition(at);
        go->SetActive(false);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* character = go->AddComponent<Character>();
        engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
        auto* animator = model->AddComponent<CharacterAnimator>();
        animator->animator = model->AddComponent<engine::Animator>();
        // The animator sits on the child model, so the character has to be given it.
        character->characterAnimator = animator;
        auto* brain = go->AddComponent<AIWorkerEasyBrain>();
        engine::GameObject* stackObject = engine::GameObject::Create("Stack", go->transform());
        auto* stack = stackObject->AddComponent<IdleStack>();
        stack->character = character;
        stack->characterItem = workerItem;
        stack->collectibleCurrencies = {pizza};
        // Character and brain each keep a reference to the stack, and both must name the same one.
        character->SetIdleStack(stack);
        brain->characterItem = workerItem;
        brain->stacker = stack;
        brain->navMeshAgent = agent;
        brain->_character = character;
        brain->roomType = RoomType::Factory;
        brain->areaType = AreaType::Room1Left;
        go->SetActive(true);
        return brain;
    }

    // Reads the value shown by the animation, which runs from 0 to 1, and not the agent's speed in
    // units.
    float Velocity(AIWorkerEasyBrain& w) { return w.Animator()->animator->GetFloat("Velocity"); }
};

TEST_F(WorkerCycleTest, AWorkerCarriesFromAnOutputToAnInputOfItsArea) {
    auto* output = MakeStorage<OutputStorage>("Output", {-8, 0, 0}, Character::kOutputStorageLayer, 4);
    auto* input = MakeStorage<InputStorage>("Input", {8, 0, 0}, Character::kStorageLayer, 0);
    AIWorkerEasyBrain* worker = MakeWorker({0, 0, 5});
    int fulls = 0, empties = 0;
    worker->onFull.Attach([&] { ++fulls; });
    worker->onEmpty.Attach([&] { ++empties; });
    // The worker waits before its first job: after 40 steps, 0.8 s, it has no storage, and after
    // 15 more, 1.1 s, it has claimed one.
    Step(40);
    EXPECT_FALSE(worker->isWorking);
    EXPECT_EQ(worker->storage.Get(), nullptr);
    Step(15);
    EXPECT_TRUE(worker->isWorking);
    EXPECT_EQ(worker->storage.Get(), output);
    EXPECT_EQ(worker->target.Get(), output->workerPoint.Get());
    // A claimed output is no longer on offer, so a second worker would not choose it.
    EXPECT_TRUE(area->pizzaOutputs.available.empty());
    float fastest = 0.0f;
    bool heldWhileFast = true;
    // At most 10 s for walking to the output and loading; the loop ends with the first full stack.
    for (int i = 0; i < 500 && fulls == 0; ++i) {
        Step();
        fastest = std::max(fastest, Velocity(*worker));
        // A single step in which the stack is ready while the worker moves at 0.2 or faster spoils
        // the flag.
        if (worker->testVelocity >= 0.2f && worker->stacker->isReady) heldWhileFast = false;
    }
    EXPECT_TRUE(heldWhileFast);  // the stack acts only below 0.2
    EXPECT_EQ(fulls, 1);
    EXPECT_FLOAT_EQ(fastest, 1.0f);  // at most 1
    Step();                          // the input is claimed on the next frame
    EXPECT_EQ(worker->storage.Get(), input);
    EXPECT_EQ(area->pizzaOutputs.available.size(), 1u);  // released
    for (int i = 0; i < 500 && empties == 0; ++i) Step();
    EXPECT_EQ(empties, 1);
    Step(30);  // the last item lands
    // Two of the four items were carried over and two stayed behind, so none was lost or doubled.
    EXPECT_EQ(input->items.size(), 2u);
    EXPECT_EQ(output->items.size(), 2u);
    // With the stack empty the cycle is back at its beginning.
    EXPECT_EQ(worker->taskCycle, AIWorkerEasyBrain::TaskCycles::TakeItem);
}

TEST_F(WorkerCycleTest, AnotherRoomStopsTheWorkerWhereItStands) {
    MakeStorage<OutputStorage>("Output", {-8, 0, 0}, Character::kOutputStorageLayer, 4);
    MakeStorage<InputStorage>("Input", {8, 0, 0}, Character::kStorageLayer, 0);
    // Nearly 17 units from the output, almost 3 s at speed 6, so the worker is still on its way
    // when the room changes after 1.4 s.
    AIWorkerEasyBrain* worker = MakeWorker({8, 0, 5});
    Step(70);
    // The room is written before the event is raised, so that listeners find the new value.
    gameManager->currentRoom = RoomType::Cafe;
    gameManager->onRoomChanged.Raise();
    // Time to come to rest before the position is noted; the next 30 steps then measure any drift.
    Step(30);
    const engine::Vector3 at = worker->transform()->position();
    Step(30);
    EXPECT_LT(engine::Vector3::Distance(worker->transform()->position(), at), 0.05f);
    EXPECT_FLOAT_EQ(Velocity(*worker), 0.0f);
    gameManager->currentRoom = RoomType::Factory;
    gameManager->onRoomChanged.Raise();
    // Back in its own room the worker sets off again and covers more than half a unit in 0.6 s.
    Step(30);
    EXPECT_GT(engine::Vector3::Distance(worker->transform()->position(), at), 0.5f);
}

TEST_F(WorkerCycleTest, AnUpgradeReturnsTheClaimAndRestarts) {
    auto* output = MakeStorage<OutputStorage>("Output", {-8, 0, 0}, Character::kOutputStorageLayer, 4);
    AIWorkerEasyBrain* worker = MakeWorker({0, 0, 5});
    // Long enough to pass the delay before the first claim, but too short to reach the output and
    // load.
    Step(60);
    ASSERT_EQ(worker->storage.Get(), output);
    ASSERT_TRUE(area->pizzaOutputs.available.empty());
    // Called during the walk, with a claim held and nothing carried. The claim must go back to the
    // area before the cycle restarts, or the output would stay blocked.
    worker->OnCharacterLevelUpgrade(workerItem);
    EXPECT_EQ(area->pizzaOutputs.available.size(), 1u);
    EXPECT_TRUE(worker->oneTimeCollectFind);
    EXPECT_EQ(worker->taskCycle, AIWorkerEasyBrain::TaskCycles::TakeItem);
    // It claims again at once: the storage is not lost to the registry.
    Step();
    EXPECT_EQ(worker->storage.Get(), output);
    EXPECT_TRUE(area->pizzaOutputs.available.empty());
    // Returning a claim must not register the storage again, so the full list still holds one.
    EXPECT_EQ(area->pizzaOutputs.all.size(), 1u);
}

TEST_F(WorkerCycleTest, WithoutAnInputTheWorkerStandsUntilOneIsRegistered) {
    MakeStorage<OutputStorage>("Output", {-8, 0, 0}, Character::kOutputStorageLayer, 4);
    // Three units from the output, so the load is soon complete and the missing input is what
    // stops the worker.
    AIWorkerEasyBrain* worker = MakeWorker({-8, 0, 3});
    int fulls = 0;
    worker->onFull.Attach([&] { ++fulls; });
    for (int i = 0; i < 500 && fulls == 0; ++i) Step();
    ASSERT_EQ(fulls, 1);
    Step(30);
    EXPECT_FLOAT_EQ(Velocity(*worker), 0.0f);
    // The message appears once, although the worker stood without an input for 30 steps.
    EXPECT_EQ(log.Count("has no input of the kind"), 1);
    auto* input = MakeStorage<InputStorage>("Input", {8, 0, 0}, Character::kStorageLayer, 0);
    // One step after registration is enough, so the worker had not given up on finding an input.
    Step();
    EXPECT_EQ(worker->storage.Get(), input);
}

// The manager walks to the first sleeping chef and sleeps after lazyTime until the player's touch.
TEST_F(WorkerCycleTest, TheManagerWalksToChefsAndSleepsWhenLeftAlone) {
    engine::GameObject* go = engine::GameObject::Create("Manager");
    go->SetActive(false);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<Character>()->SetCharacterType(Character::CharacterType::Manager);
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<engine::BoxCollider>();
    auto* brain = go->AddComponent<AIManagerBrain>();
    auto* figure = go->AddComponent<CharacterAnimator>();
    figure->animator = go->AddComponent<engine::Animator>();
    // Two animators are in use: the one on the root shows the walking velocity, and this one on
    // the model receives the Sleep and Idle triggers.
    engine::Animator* animator = engine::GameObject::Create("Model", go->transform())->AddComponent<engine::Animator>();
    brain->animator = animator;
    brain->characterItem = workerItem;
    brain->navMeshAgent = agent;
    // 3 s are 150 steps of 0.02 s.
    brain->lazyTime = 3.0f;
    brain->slapHand = engine::GameObject::Create("Hand");
    auto* sleep = engine::GameObject::Create("Zzz")->AddComponent<engine::ParticleSystem>();
    brain->sleepParticle = sleep;
    go->SetActive(true);
    Step(5);
    // With no chef to visit the manager stands still, although its item gives it a speed of 6.
    EXPECT_FLOAT_EQ(agent->speed(), 0.0f);
    EXPECT_FLOAT_EQ(figure->animator->GetFloat("Velocity"), 0.0f);
    EXPECT_FALSE(brain->slapHand->activeSelf());

    engine::Transform* chef = engine::GameObject::Create("Chef")->transform();
    chef->SetPosition({5, 0, 0});
    manager->AddChef(chef);
    Step();
    // The speed is the movementSpeed of the item.
    EXPECT_FLOAT_EQ(agent->speed(), 6.0f);
    EXPECT_EQ(brain->target.Get(), chef);
    // Asleep exactly at lazyTime (3 s from its start, 6 steps gone).
    Step(143);
    EXPECT_FALSE(brain->isSleeping);
    Step(2);
    EXPECT_TRUE(brain->isSleeping);
    EXPECT_TRUE(animator->IsTriggerSet("Sleep"));
    EXPECT_FLOAT_EQ(sleep->emission.rateOverTime, 3.0f);
    EXPECT_FLOAT_EQ(agent->speed(), 0.0f);

    // The player's touch wakes it.
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetLayer(kPlayerLayer);
    // Placed right on the manager, so that the trigger overlaps it at the next physics step.
    player->transform()->SetPosition(go->transform()->position());
    player->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    player->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Step(2);
    // Awake, a touch only restarts the timer.
    brain->slapHand->SetActive(false);
    // The player has to leave first, because a trigger is entered anew only after the overlap has
    // ended.
    player->transform()->SetPosition({0, 0, 9});
    Step(20);
    player->transform()->SetPosition(go->transform()->position());
    Step(2);
    EXPECT_FALSE(brain->slapHand->activeSelf());
    brain->slapHand->SetActive(true);
    EXPECT_FALSE(brain->isSleeping);
    EXPECT_TRUE(animator->IsTriggerSet("Idle"));
    EXPECT_FLOAT_EQ(sleep->emission.rateOverTime, 0.0f);
    EXPECT_TRUE(brain->slapHand->activeSelf());
    // 0.4 s passed while the player was away, so a value this small shows that the second touch
    // restarted the timer.
    EXPECT_LT(brain->sleepTimer, 0.1f);

    // A second chef: once the first wakes it heads there.
    engine::Transform* second = engine::GameObject::Create("Chef2")->transform();
    second->SetPosition({-5, 0, 0});
    manager->AddChef(second);
    // Removing the first chef stands for its waking and leaves the second as the only one to
    // visit.
    manager->RemoveChef(chef);
    Step();
    EXPECT_EQ(brain->target.Get(), second);
}

}  // namespace
}  // namespace character_testing

namespace character_testing {
namespace {

// Two factory workers, one per half, each half with two pizza outputs fed and two pizza inputs
// drained every 0.5 s: a minute unattended.
TEST_F(WorkerCycleTest, TwoWorkersKeepTheHalvesFlowingForAMinute) {
    // Both lists mix the halves, as feeding and draining treat the storages alike whichever side
    // they are on.
    std::vector<Storage*> outputs, inputs;
    // Each half mirrors the other: outputs at x = -12 or 12, inputs at x = -3 or 3, with one of
    // each at z = -4 and at z = 4. A trip therefore covers at least 9 units.
    for (float side : {-1.0f, 1.0f}) {
        const AreaType half = side < 0 ? AreaType::Room1Left : AreaType::Room1Right;
        for (float z : {-4.0f, 4.0f}) {
            outputs.push_back(
                MakeStorage<OutputStorage>("Out", {side * 12.0f, 0, z}, Character::kOutputStorageLayer, 0, half));
            inputs.push_back(MakeStorage<InputStorage>("In", {side * 3.0f, 0, z}, Character::kStorageLayer, 0, half));
        }
    }
    AIWorkerEasyBrain* left = MakeWorker({-6, 0, 0});
    AIWorkerEasyBrain* rightWorker = MakeWorker({6, 0, 0});
    // Changed after activation but before the first step, so the worker has not yet claimed
    // anything on the left.
    rightWorker->areaType = AreaType::Room1Right;
    // For each worker, the number of times its stack became full, then the number of times it
    // became empty.
    std::map<AIWorkerEasyBrain*, std::pair<int, int>> cycles;
    for (auto* w : {left, rightWorker}) {
        w->onFull.Attach([&cycles, w] { ++cycles[w].first; });
        w->onEmpty.Attach([&cycles, w] { ++cycles[w].second; });
    }
    int fed = 0, drained = 0;
    std::map<AIWorkerEasyBrain*, float> stillFor;
    std::map<AIWorkerEasyBrain*, engine::Vector3> last;
    float longestStill = 0.0f;
    // 60 s at 0.02 s a step make 3000 steps, so the block run every 25 steps comes round 120
    // times.
    const int steps = static_cast<int>(60.0f / kFixed);
    for (int i = 1; i <= steps; ++i) {
        Step();
        if (i % 25 == 0) {
            for (Storage* out : outputs) {
                // A full output is passed over and not counted, which keeps it within its ten
                // places and fed equal to the items really made.
                if (out->currentState == Storage::State::Full) continue;
                auto* item = engine::GameObject::Create("Pizza", out->transform())->AddComponent<ResourceItem>();
                item->currency = pizza;
                out->items.emplace_back(item);
                out->CheckState();
                ++fed;
            }
            for (Storage* in : inputs) {
                // An empty input is not asked, and nothing is counted when no item comes back.
                if (ResourceItem* item = in->items.empty() ? nullptr : in->TakeLastItem()) {
                    // Drained items are destroyed, so that those still alive can be compared with
                    // fed minus drained at the end.
                    engine::Object::Destroy(item->gameObject());
                    in->CheckState();
                    ++drained;
                }
            }
        }
        // Two workers without a storage would both hold null, so the comparison is made only when
        // the left one has a claim.
        if (left->storage) {
            ASSERT_NE(left->storage.Get(), rightWorker->storage.Get());
        }
        for (auto* w : {left, rightWorker}) {
            const engine::Vector3 at = w->transform()->position();
            const bool moved = engine::Vector3::Distance(at, last[w]) > 0.001f;
            last[w] = at;
            engine::Transform* target = w->target.Get();
            const bool away = target && engine::Vector3::Distance(at, target->position()) > 1.0f;
            // Counts time only for a worker that is working, has not moved and is more than 1 unit
            // from its target. Waiting beside a storage for items is thus allowed, and a step that
            // breaks one of these conditions sets the time back to zero.
            stillFor[w] = (!moved && away && w->isWorking) ? stillFor[w] + kFixed : 0.0f;
            longestStill = std::max(longestStill, stillFor[w]);
        }
    }
    Step(60);  // let items in flight land
    // Three full loads and three complete unloads are the least that each worker must manage in
    // the minute.
    for (auto* w : {left, rightWorker}) {
        EXPECT_GE(cycles[w].first, 3);
        EXPECT_GE(cycles[w].second, 3);
    }
    const size_t alive = engine::FindObjectsOfType<ResourceItem>().size();
    // The items fed and not drained must all still exist, in a storage or on a stack. A difference
    // means that some were lost or duplicated on the way.
    EXPECT_EQ(static_cast<int>(alive), fed - drained);
    // 5 s are 250 steps in a row without progress, the longest halt tolerated on the way to a
    // target.
    EXPECT_LE(longestStill, 5.0f);
    // An error logged at any point in the run fails the test, with its own message as the reason.
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace character_testing

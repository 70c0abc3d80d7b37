/*
 * Runs a super worker that carries pizzas from output to input storages, and checks which area a
 * reward sends it to, when it changes halves, what holds it back and how it retires. The fixture
 * registers three area controllers with a worker manager, joins brain, stack and model while the
 * worker is inactive, then activates it and calls Init with the reward. Tests add stocked storages
 * through MakeStorage and usually call OnRewarded to start the work. After that they step the
 * scene and read the stack, the storages and the worker's ready state.
 */
#include <stdexcept>
#include <string>

#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/SuperWorkerStacker.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/staff/SuperWorkerBrain.h"
#include "game/characters/staff/WorkerManager.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using Game::Scripts::Managers::RoomType;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::StackStates;
using ZorvStudio::ArcadeIdleSystem::Storage;
using ZorvStudio::ArcadeIdleSystem::SuperWorkerStacker;

// The level can be written, so a test can place the reward in another area level than the
// worker's.
class FakeSuperWorkerItem : public engine::Behaviour, public ISuperWorkerItem {
public:
    GameAreaLevel level = GameAreaLevel::Pizza;
    GameAreaLevel currentAreaLevel() const override { return level; }
};

// The Pizza level's three work areas, a super worker with its stack standing at the left half's
// output, and its reward.
class SuperWorkerTest : public CharacterTest {
protected:
    WorkerManager* manager = nullptr;
    // Lookup by type for the tests. The controllers themselves belong to the scene.
    std::map<AreaType, AreaController*> areas;
    SuperWorkerBrain* brain = nullptr;
    SuperWorkerStacker* stack = nullptr;
    // Relies on the base class being constructed first, as fakes is already used here, before the
    // constructor body runs.
    FakeSuperWorkerItem* reward = fakes->AddComponent<FakeSuperWorkerItem>();
    engine::Renderer* model = nullptr;

    SuperWorkerTest() {
        MakeWallet();
        MakeGameManager();
        engine::GameObject* go = engine::GameObject::Create("WorkerManager");
        // Kept inactive until the groups are assigned, so that the manager wakes with its areas in
        // place.
        go->SetActive(false);
        manager = go->AddComponent<WorkerManager>();
        WorkerManager::WorkerAreaGroup group;
        for (AreaType type : {AreaType::Room1Left, AreaType::Room1Right, AreaType::Room2}) {
            auto* area = engine::GameObject::Create("Area")->AddComponent<AreaController>();
            area->areaType = type;
            areas[type] = area;
            group.areaControllers.emplace_back(area);
        }
        manager->workerAreaGroups = {group};
        go->SetActive(true);

        engine::GameObject* worker = engine::GameObject::Create("SuperWorker");
        worker->SetActive(false);
        brain = worker->AddComponent<SuperWorkerBrain>();
        model = engine::GameObject::Create("Model", worker->transform())->AddComponent<engine::MeshRenderer>();
        brain->modelRenderers = {model};
        engine::GameObject* stackObject = engine::GameObject::Create("Stack", worker->transform());
        stack = stackObject->AddComponent<SuperWorkerStacker>();
        // Stack and brain point at each other, and both links are set before activation.
        stack->brain = brain;
        stack->collectibleCurrencies = {pizza};
        brain->stacker = stack;
        worker->SetActive(true);
        brain->Init(reward);
        Step();
    }

    // Puts items straight into the storage, calls CheckState so that the state fits their number,
    // and registers last, so the area first sees the storage with its stock. The type must be one
    // of the three areas made in the constructor, because looking up another would insert a null
    // controller.
    template <typename T>
    T* MakeStorage(AreaType type, engine::Vector3 at, int stored, int capacity = 10) {
        engine::GameObject* go = engine::GameObject::Create("Storage");
        go->transform()->SetPosition(at);
        auto* storage = go->AddComponent<T>();
        storage->currency = pizza;
        storage->capacity = capacity;
        for (int i = 0; i < stored; ++i) {
            auto* item = engine::GameObject::Create("Pizza", go->transform())->AddComponent<ResourceItem>();
            item->currency = pizza;
            storage->items.emplace_back(item);
        }
        storage->CheckState();
        areas[type]->Register(storage);
        return storage;
    }
};

// Before a reward the worker is neither ready nor visible. None of the four rooms leads to
// Room1Right, which is reached by a change of halves instead.
TEST_F(SuperWorkerTest, ARewardPicksTheAreaOfItsRoom) {
    EXPECT_FALSE(brain->isReady);
    EXPECT_FALSE(model->enabled);
    for (auto [room, area] :
         {std::pair{RoomType::Factory, AreaType::Room1Left}, std::pair{RoomType::DFactory, AreaType::Room1Left},
          std::pair{RoomType::Cafe, AreaType::Room2}, std::pair{RoomType::DCafe, AreaType::Room2}}) {
        brain->OnRewarded(room);
        EXPECT_EQ(brain->areaType, area);
        EXPECT_EQ(brain->areaController.Get(), areas[area]);
        EXPECT_TRUE(brain->isReady);
        EXPECT_TRUE(model->enabled);
    }
    try {
        // A room without a mapping must throw. FAIL catches the case where the call returns
        // quietly.
        brain->OnRewarded(static_cast<RoomType>(9));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("rt"), std::string::npos);
    }
}

// The cases sit on both sides of each limit. With 4 of its own and 6 on the other side the worker
// moves; with 5 of its own, or only 5 on the other side, it stays. Room2 has no other half, so 0
// against 9 changes nothing.
TEST_F(SuperWorkerTest, ItChangesHalfOnlyWhenItsOwnRunsDryAndTheOtherDoesNot) {
    struct Case {
        int own, other;
        AreaType start, after;
    };
    const Case cases[] = {{4, 6, AreaType::Room1Left, AreaType::Room1Right},
                          {5, 6, AreaType::Room1Left, AreaType::Room1Left},
                          {4, 5, AreaType::Room1Left, AreaType::Room1Left},
                          {0, 9, AreaType::Room2, AreaType::Room2}};
    for (const Case& c : cases) {
        // Labels a failure with both counts in one number: 4 and 6 give 46, 0 and 9 give 9.
        SCOPED_TRACE(c.own * 10 + c.other);
        // Storages from the previous case would otherwise stay registered and be weighed again.
        for (auto& [type, area] : areas) area->pizzaOutputs = {};
        // For a start in Room2 this is Room1Left, whose nine items must not draw the worker away.
        const AreaType other = c.start == AreaType::Room1Left ? AreaType::Room1Right : AreaType::Room1Left;
        MakeStorage<OutputStorage>(c.start, {0, 0, 0}, c.own);
        MakeStorage<OutputStorage>(other, {0, 0, 0}, c.other);
        brain->areaType = c.start;
        brain->CheckAreaStorages();
        EXPECT_EQ(brain->areaType, c.after);
    }
}

TEST_F(SuperWorkerTest, AnEmptyOutputMovesNothingButStillWaitsAStep) {
    auto* output = MakeStorage<OutputStorage>(AreaType::Room1Left, {0, 0, 0}, 0);
    MakeStorage<InputStorage>(AreaType::Room1Left, {0, 0, 0}, 0);
    brain->OnRewarded(RoomType::Factory);
    ASSERT_EQ(brain->relatedStorage(), output);
    Step();
    // Nothing was moved, yet the pause has begun.
    EXPECT_FALSE(brain->CanCollectOrDrop());  // the step pause
    EXPECT_EQ(stack->allResItems.size(), 0u);
    // Items arrive: the next step after the pause takes one.
    auto* item = engine::GameObject::Create("Pizza")->AddComponent<ResourceItem>();
    item->currency = pizza;
    // An item added by hand does not update the storage, so CheckState has to follow before the
    // worker can find it.
    output->items.emplace_back(item);
    output->CheckState();
    Step(5);
    EXPECT_EQ(stack->allResItems.size(), 1u);
}

TEST_F(SuperWorkerTest, ItWorksOnlyInItsOwnAreaLevelAndWhileAllowed) {
    // Three items lie ready throughout, so an empty stack can only be due to the level or the
    // working state.
    MakeStorage<OutputStorage>(AreaType::Room1Left, {0, 0, 0}, 3);
    brain->OnRewarded(RoomType::Factory);
    reward->level = GameAreaLevel::Donut;
    Step(10);
    EXPECT_EQ(stack->allResItems.size(), 0u);
    // The level is put right before work is forbidden, so that each condition is tested alone.
    reward->level = GameAreaLevel::Pizza;
    brain->SetWorkingState(false);
    Step(10);
    EXPECT_EQ(stack->allResItems.size(), 0u);
    brain->SetWorkingState(true);
    Step(10);
    EXPECT_GT(stack->allResItems.size(), 0u);
}

TEST_F(SuperWorkerTest, MarkedDuringADropItFinishesThenHides) {
    MakeStorage<OutputStorage>(AreaType::Room1Left, {0, 0, 0}, 10);
    // Twenty places are more than the worker can bring in one load, so a full input cannot cut the
    // drop short.
    auto* input = MakeStorage<InputStorage>(AreaType::Room1Left, {0, 0, 0}, 0, 20);
    brain->OnRewarded(RoomType::Factory);
    // Steps until the worker has loaded and turned to the input. The bound of 200 keeps a stuck
    // worker from hanging the test.
    for (int i = 0; i < 200 && brain->relatedStorage() != input; ++i) Step();
    ASSERT_EQ(brain->relatedStorage(), input);
    Step(3);
    // With items still on the stack this only marks the worker; it hides once the stack is empty.
    brain->OnTimerFinished();
    EXPECT_TRUE(brain->isReady);  // still carrying
    for (int i = 0; i < 200 && brain->isReady; ++i) Step();
    Step(30);
    EXPECT_FALSE(brain->isReady);
    EXPECT_FALSE(model->enabled);
    EXPECT_EQ(stack->CurrentStackState(), StackStates::Empty);
    EXPECT_EQ(input->items.size(), 5u);                                       // the remote default capacity
    EXPECT_EQ(areas[AreaType::Room1Left]->pizzaInputs.available.size(), 1u);  // released
}

}  // namespace
}  // namespace character_testing

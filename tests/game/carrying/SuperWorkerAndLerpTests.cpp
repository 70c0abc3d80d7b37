/*
 * Runs a super worker's carry stack and a lagging tower of follow nodes through small scripted
 * scenes. Items leave an output storage through TakeLastItem, enter the stacker with AddOneItem
 * and go on to an input storage with DropOneItem, while a journal keeps what the stacker tells its
 * brain. The tower tests let frames pass for the timed start, then call single node steps by hand
 * so the result can be worked out exactly. Stacker and tower are built on inactive objects, which
 * are switched on after their fields are set.
 */
#include <limits>

#include "game/carrying/ICarryAnimator.h"
#include "game/carrying/ISuperWorkerBrain.h"
#include "game/carrying/stack/LerpNodeController.h"
#include "game/carrying/stack/SuperWorkerStacker.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

// One component plays both the brain and the animator, so a test can read the task calls in order
// from the journal and the carrying flag beside it. The storage it reports is whatever the test
// put in related, null until then.
class RecordingBrain : public engine::Behaviour, public ISuperWorkerBrain, public ICarryAnimator {
public:
    Journal calls;
    engine::Ref<Storage> related;
    bool carrying = false;
    Storage* relatedStorage() const override { return related.Get(); }
    void SetTaskTakeItem() override { calls.push_back("take"); }
    void SetTaskDropItem() override { calls.push_back("drop"); }
    void OnStorageEmptyOrStackFull() override { calls.push_back("empty or full"); }
    void OnStorageFullOrStackEmpty() override { calls.push_back("full or empty"); }
    void SetCarrying(bool state) override { carrying = state; }
};

class SuperWorkerTest : public CarryingTest {
protected:
    RecordingBrain* brain = nullptr;

    SuperWorkerStacker* MakeStacker() {
        // The object stays inactive until the brain, the animator and the currencies are set, so
        // activation already finds them. Calling this again points the brain field at the newest
        // worker.
        GameObject* go = GameObject::Create("super worker");
        go->SetActive(false);
        brain = go->AddComponent<RecordingBrain>();
        auto* stacker = go->AddComponent<SuperWorkerStacker>();
        stacker->brain = brain;
        stacker->characterAnimator = brain;
        stacker->collectibleCurrencies = {pizza};
        go->SetActive(true);
        return stacker;
    }
    template <typename T>
    T* Place(int capacity, int items) {
        T* s = MakeStorage<T>("storage", pizza, capacity);
        Frame();
        for (int i = 0; i < items; ++i) Add(*s, MakeItem(pizza), 0.02f);
        // Four frames last about 0.067 s, longer than the 0.02 given to Add, so the items have
        // settled before a test takes from the storage.
        Frame(4);
        return s;
    }
};

TEST_F(SuperWorkerTest, TheFifthTakeFillsItAndSendsTheBrainToDropping) {
    SuperWorkerStacker* stacker = MakeStacker();
    EXPECT_EQ(stacker->collectCapacity, 5);
    EXPECT_FLOAT_EQ(stacker->collectWait(), 0.05f);
    auto* output = Place<OutputStorage>(10, 8);
    brain->related = output;
    // Four of five places are filled here, which must leave the journal empty while the carrying
    // flag is already on. The report comes with the fifth item, not before it.
    for (int i = 0; i < 4; ++i) stacker->AddOneItem(output->TakeLastItem());
    EXPECT_TRUE(brain->calls.empty());
    EXPECT_TRUE(brain->carrying);
    stacker->AddOneItem(output->TakeLastItem());
    EXPECT_EQ(stacker->currentStackState, StackStates::Full);
    EXPECT_EQ(brain->calls, Journal{"empty or full"});

    brain->calls.clear();
    // A null item asks the brain for its next task instead of adding anything: a full stack
    // answers with drop, and the empty one further down answers with take.
    stacker->AddOneItem(nullptr);
    EXPECT_EQ(brain->calls, Journal{"drop"});

    auto* input = Place<InputStorage>(10, 0);
    brain->related = input;
    brain->calls.clear();
    // The input has room for ten, so the single report after five drops comes from the stack
    // running empty and not from a full storage.
    for (int i = 0; i < 5; ++i) stacker->DropOneItem(*input);
    EXPECT_EQ(brain->calls, Journal{"full or empty"});
    EXPECT_EQ(stacker->currentStackState, StackStates::Empty);
    EXPECT_FALSE(brain->carrying);
    stacker->AddOneItem(nullptr);
    EXPECT_EQ(brain->calls.back(), "take");
    Frame(20);
    EXPECT_EQ(input->items.size(), 5u);
}

TEST_F(SuperWorkerTest, ADropTheStorageRefusesKeepsTheItemAndResetEmptiesIt) {
    SuperWorkerStacker* stacker = MakeStacker();
    auto* output = Place<OutputStorage>(10, 3);
    brain->related = output;
    for (int i = 0; i < 3; ++i) stacker->AddOneItem(output->TakeLastItem());
    // With one place and one item this storage refuses the drop. The stack keeps its three items,
    // and the brain gets the same message as for an empty stack.
    auto* full = Place<InputStorage>(1, 1);
    brain->calls.clear();
    stacker->DropOneItem(*full);
    EXPECT_EQ(stacker->currentCapacity, 3);
    EXPECT_EQ(brain->calls, Journal{"full or empty"});
    stacker->OnReset();
    EXPECT_EQ(stacker->currentCapacity, 0);
    EXPECT_TRUE(stacker->allResItems.empty());
    EXPECT_TRUE(stacker->resourceItems.front().items.empty());
    EXPECT_FALSE(brain->carrying);
}

TEST_F(SuperWorkerTest, RemoteValuesOutsideTheirRangeAreCorrectedAndLogged) {
    auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    // Pairs of remote value and value in use: 0 and -3 fall back to 5, a billion is cut to 50, and
    // 7 passes unchanged and is the one that logs nothing about capacity.
    const std::vector<std::pair<int, int>> capacities = {{0, 5}, {-3, 5}, {1000000000, 50}, {7, 7}};
    for (const auto& [remote, used] : capacities) {
        configs.rwSuperWorkerStackCapacity = remote;
        // NaN compares false with every number, so a plain test against a lower or upper limit
        // would let it through. The wait must still come out as 0.05.
        configs.rwSuperWorkerStackDuration = std::numeric_limits<float>::quiet_NaN();
        // Clearing the log on each pass makes the counts below belong to one stacker. The configs
        // are set before it is made because its values come from them.
        log.Clear();
        SuperWorkerStacker* stacker = MakeStacker();
        EXPECT_EQ(stacker->collectCapacity, used) << remote;
        EXPECT_FLOAT_EQ(stacker->collectWait(), 0.05f);
        EXPECT_EQ(log.Count("rwSuperWorkerStackCapacity"), remote == used ? 0 : 1) << remote;
        EXPECT_EQ(log.Count("rwSuperWorkerStackDuration"), 1);
        EXPECT_LE(stacker->slots.size(), 50u);
    }
}

class LerpTest : public CarryingTest {};

TEST_F(LerpTest, SlotsFollowTheirPredecessorsOnceTheTowerStarts) {
    GameObject* go = GameObject::Create("carrier");
    go->SetActive(false);
    GameObject* point = GameObject::Create("stack point", go->transform());
    point->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto* controller = GameObject::Create("controller", go->transform())->AddComponent<LerpNodeController>();
    // Two speeds for three nodes, so the third has no entry of its own and shows how a short list
    // is handled.
    controller->speeds = {10.0f, 5.0f};
    controller->parent = controller->transform();
    auto* stack = go->AddComponent<IdleStack>();
    stack->firstStackTransform = point->transform();
    stack->towerMovement = IdleStack::TowerMovements::Lerp;
    stack->lerpNodeController = controller;
    stack->capacity = 3;
    go->SetActive(true);
    // An assertion rather than an expectation, because the lines below index the nodes and must
    // not run with fewer than three.
    ASSERT_EQ(controller->nodes().size(), 3u);
    EXPECT_EQ(controller->nodes()[0]->connected(), point->transform());
    EXPECT_EQ(controller->nodes()[1]->connected(), stack->slots[0].Get());
    EXPECT_EQ(controller->nodes()[2]->connected(), stack->slots[1].Get());
    EXPECT_FLOAT_EQ(controller->nodes()[0]->followSpeed, 10.0f);
    EXPECT_FLOAT_EQ(controller->nodes()[1]->followSpeed, 5.0f);
    EXPECT_FLOAT_EQ(controller->nodes()[2]->followSpeed, 5.0f);  // past the list: the last entry

    // Eleven frames are 0.183 s, just short of the 0.2 s start delay, and two more make 0.217 s.
    Frame(11);
    EXPECT_FALSE(stack->lerpNodeEnabled());
    Frame(2);  // 0.2 s after the start
    EXPECT_TRUE(stack->lerpNodeEnabled());
    EXPECT_EQ(controller->transform()->parent(), nullptr);

    // One fixed step: slot 0 moves t = 0.02 x 10 of the way in x and z.
    LerpNode* first = controller->nodes()[0].Get();
    // The stack point sits 1 above the carrier, so the target becomes (2, 1, 4). From (0, 1, 0) a
    // share of 0.2 gives x 0.4 and z 0.8, and the height stays 1.
    first->transform()->SetPosition(Vector3(0, 1, 0));
    go->transform()->SetPosition(Vector3(2, 0, 4));
    first->CalculateNode();
    EXPECT_NEAR(first->transform()->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(first->transform()->position().z, 0.8f, 1e-4f);
    EXPECT_NEAR(first->transform()->position().y, 1.0f, 1e-4f);
    Frame();
    EXPECT_NEAR(controller->transform()->position().y, point->transform()->position().y, 1e-5f);

    // Each Euler angle turns the short way: 350 towards 10 by 0.3 is 356.
    LerpNode* second = controller->nodes()[1].Get();
    // Slot 0 is what the second node follows, so turning it sets the target. The short way is +20
    // degrees and 0.3 of it is 6; plain interpolation of the numbers would go back by 102 to 248.
    stack->slots[0]->SetEulerAngles(Vector3(0, 10, 0));
    second->transform()->SetEulerAngles(Vector3(0, 350, 0));
    second->FollowRotation(0.3f);
    EXPECT_NEAR(second->transform()->eulerAngles().y, 356.0f, 1e-3f);

    GameObject* base = GameObject::Create("base");
    base->transform()->SetPosition(Vector3(0, 0.25f, 0));
    // Both heights are read before the call, since it moves the third node by the first node's
    // height less the base's. With the first at 1.0 that is 1.0 - 0.25, a rise of 0.75.
    const float before = controller->nodes()[2]->transform()->position().y;
    const float firstY = first->transform()->position().y;
    stack->AdjustStackerPoints(*base->transform());
    EXPECT_NEAR(controller->nodes()[2]->transform()->position().y, before - (0.25f - firstY), 1e-5f);
}

}  // namespace
}  // namespace carrying_testing

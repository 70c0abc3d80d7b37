/*
 * Checks the wait a Character goes through inside a storage trigger: after one second of contact
 * the wait completes, and the event fires if the storage, the worker's stack and the player's
 * presence allow it. Completing and firing are separate, so a completed wait can stay silent and
 * fire on a later stay. Tests set storage contents and stack states by hand, teleport characters
 * with Put and advance time with Step, where a stay adds 0.02 s. They then read fired, firedAt,
 * IsZoneWaitCompleted and executeEventOnce.
 */
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::IdleStack;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::StackStates;
using ZorvStudio::ArcadeIdleSystem::Storage;

// "storage pair": an output trigger on layer 11 at x 0 and an input trigger on layer 3 at x 1,
// each 2 wide (overlapping by half), a layer-0 trigger at x -10, a worker with a kinematic body and
// a stack, and the player with its hub.
class StoragePairTest : public CharacterTest {
protected:
    Player player;
    PlayerRefs* refs = nullptr;
    IdleStack* playerStack = nullptr;
    OutputStorage* output = nullptr;
    InputStorage* input = nullptr;
    engine::GameObject* plain = nullptr;
    Character* worker = nullptr;
    IdleStack* workerStack = nullptr;
    // Counts the events raised by the worker. Tests that run several rounds set it back to 0
    // themselves.
    int fired = 0;
    // The storage behind each event, in firing order, found by walking up from the collider that
    // was passed along.
    std::vector<Storage*> firedAt;

    StoragePairTest() {
        MakeWallet();
        MakeJoystick();
        MakeGameManager();
        // The player at z 30 and the worker at z 20 start clear of both storages; the tests return
        // them there to end a contact.
        player = MakePlayer({0.0f, 0.52f, 30.0f});
        player.object->SetLayer(kPlayerLayer);
        refs = MakePlayerRefs(player, {{GameAreaLevel::Pizza, {0, 0, 30}}});
        MakeLayersAndLevel(refs);
        playerStack = player.brain->stacker.Get();
        output = MakeStorage<OutputStorage>("Output", {0, 0, 0}, Character::kOutputStorageLayer);
        input = MakeStorage<InputStorage>("Input", {1, 0, 0}, Character::kStorageLayer);
        plain = engine::GameObject::Create("Plain");
        plain->transform()->SetPosition({-10, 0, 0});
        plain->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        worker = MakeWorker({0, 0, 20});
        Step();
        playerStack->RemoveListener();  // the player's own stack must not empty the storages here
    }

    IdleStack* AddStack(engine::GameObject* owner, Character* character, bool isPlayer) {
        engine::GameObject* go = engine::GameObject::Create("Stack", owner->transform());
        // Inactive while isPlayer and the currencies are set, so the stack does not wake up half
        // configured.
        go->SetActive(false);
        auto* stack = go->AddComponent<IdleStack>();
        stack->isPlayer = isPlayer;
        stack->collectibleCurrencies = {pizza};
        go->SetActive(true);
        character->SetIdleStack(stack);
        return stack;
    }

    template <typename T>
    T* MakeStorage(const std::string& name, engine::Vector3 at, int layer) {
        // The 5 is the capacity, so Fill with 5 items makes a storage Full.
        return MakeTriggerStorage<T>(name, at, layer, 5, 0);
    }

    Character* MakeWorker(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Worker");
        go->SetLayer(kWorkerLayer);
        go->transform()->SetPosition(at);
        // Kinematic, so physics does not push the worker around and it stays where Put places it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // The box reaches 0.1 to each side, while the output spans x -1 to 1 and the input 0 to 2.
        // So x -0.5 touches the output alone, 0.5 touches both, and 1.5 touches the input alone.
        go->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* character = go->AddComponent<Character>();
        workerStack = AddStack(go, character, false);
        character->zoneWaitCompleted()->Attach([this](engine::Collider& c) {
            ++fired;
            firedAt.push_back(c.GetComponentInParent<Storage>());
        });
        return character;
    }

    // Adds to what the storage already holds, then has it recompute its state from the new number
    // of items.
    void Fill(Storage& storage, int count) {
        for (int i = 0; i < count; ++i) {
            auto* item = engine::GameObject::Create("Pizza")->AddComponent<ResourceItem>();
            item->currency = pizza;
            storage.items.emplace_back(item);
        }
        storage.CheckState();
    }
    // A teleport with no movement in between; the trigger contacts change during the next Step.
    void Put(Character& who, engine::Vector3 at) { who.transform()->SetPosition(at); }
};

TEST_F(StoragePairTest, TheWaitFiresOnceAfterASecondWhenTheStatesAllow) {
    struct Case {
        const char* name;
        bool atOutput;
        int stored;  // items in the storage (capacity 5)
        // Forced by the test rather than derived from carried items, so each combination can be
        // tried directly.
        StackStates stack;
        bool fires;
    };
    const Case cases[] = {
        {"output Idle, stack Idle", true, 2, StackStates::Idle, true},
        {"output Full, stack Empty", true, 5, StackStates::Empty, true},
        {"output Empty", true, 0, StackStates::Idle, false},
        {"output, stack Full", true, 2, StackStates::Full, false},
        {"input Idle, stack Idle", false, 2, StackStates::Idle, true},
        {"input Full", false, 5, StackStates::Idle, false},
        {"input, stack Empty", false, 0, StackStates::Empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Storage* storage = c.atOutput ? static_cast<Storage*>(output) : input;
        // Clears what the previous case left in either storage, destroying the item objects before
        // dropping the references to them.
        for (auto& item : output->items) engine::Object::Destroy(item->gameObject());
        for (auto& item : input->items) engine::Object::Destroy(item->gameObject());
        output->items.clear();
        input->items.clear();
        Fill(*storage, c.stored);
        // Fill rechecked one storage, but both were emptied above, so both states are recomputed.
        output->CheckState();
        input->CheckState();
        workerStack->SetCurrentStackState(c.stack);
        fired = 0;
        Put(*worker, c.atOutput ? engine::Vector3{-0.5f, 0, 0} : engine::Vector3{1.5f, 0, 0});
        Step(49);  // Enter, then 48 stays: 0.96 s
        EXPECT_EQ(fired, 0);
        EXPECT_FALSE(worker->IsZoneWaitCompleted());
        // Now 51 stays, or 1.02 s. The wait completes in all the cases, including those where
        // nothing may fire.
        Step(3);
        EXPECT_TRUE(worker->IsZoneWaitCompleted());
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // Another 1.2 s, longer than a whole wait: a fired event does not repeat and a refused one
        // does not come through late.
        Step(60);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // Walking out resets the wait, so the next case starts its second from zero.
        Put(*worker, {0, 0, 20});
        Step(2);
        EXPECT_FALSE(worker->IsZoneWaitCompleted());
    }
}

TEST_F(StoragePairTest, AFullStackCompletesTheWaitAndFiresOnceItFrees) {
    Fill(*output, 3);
    workerStack->SetCurrentStackState(StackStates::Full);
    Put(*worker, {-0.5f, 0, 0});
    Step(60);
    EXPECT_TRUE(worker->IsZoneWaitCompleted());
    EXPECT_EQ(fired, 0);
    // The time is already served, so one more stay is enough to fire once the stack has room; no
    // second wait begins.
    workerStack->SetCurrentStackState(StackStates::Idle);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(StoragePairTest, Layer0TriggersAddNoTimeAndTheirExitChangesNothing) {
    Put(*worker, {-10, 0, 0});
    // Two seconds inside the layer-0 trigger, twice the time a storage needs.
    Step(100);
    EXPECT_FALSE(worker->IsZoneWaitCompleted());
    // Completed in the output, then a walk out of the plain trigger keeps it.
    Fill(*output, 2);
    // A Full stack keeps the event from firing, so the test looks at the completed wait alone.
    workerStack->SetCurrentStackState(StackStates::Full);
    Put(*worker, {-0.5f, 0, 0});
    Step(60);
    ASSERT_TRUE(worker->IsZoneWaitCompleted());
    // The trigger is moved over the worker and away again, so the worker gets an enter and an exit
    // from it without ever leaving the output.
    plain->transform()->SetPosition({-0.5f, 0, 0});
    Step(3);
    plain->transform()->SetPosition({-10, 0, 0});
    Step(3);
    EXPECT_TRUE(worker->IsZoneWaitCompleted());
}

TEST_F(StoragePairTest, AWorkerWaitsForThePlayersFullStackInAnOutput) {
    Fill(*output, 3);
    workerStack->SetCurrentStackState(StackStates::Idle);
    // An Idle player stack still has room, so the player standing in the output goes first and the
    // worker is held back.
    playerStack->SetCurrentStackState(StackStates::Idle);
    Put(*player.character, {-0.3f, 0.52f, 0});
    Step(3);
    ASSERT_TRUE(output->hasPlayer);
    Put(*worker, {-0.5f, 0, 0});
    Step(60);
    EXPECT_TRUE(worker->IsZoneWaitCompleted());
    EXPECT_EQ(fired, 0);
    // A Full player stack can take no more, which frees the output for the worker on the next
    // stay.
    playerStack->SetCurrentStackState(StackStates::Full);
    Step();
    EXPECT_EQ(fired, 1);

    // Again, and the player walks out instead.
    Put(*worker, {0, 0, 20});
    // The worker has just been moved out, so these two steps clear the finished wait before the
    // second round.
    playerStack->SetCurrentStackState(StackStates::Idle);
    Step(2);
    fired = 0;
    Put(*worker, {-0.5f, 0, 0});
    Step(60);
    EXPECT_EQ(fired, 0);
    Put(*player.character, {0, 0.52f, 30});
    // The player's exit clears hasPlayer, and the worker, whose wait is long complete, fires
    // without standing there for another second.
    Step(2);
    EXPECT_FALSE(output->hasPlayer);
    EXPECT_EQ(fired, 1);
}

// The counterpart of the output case: the player's stack is Idle here too, but at an input the
// player's presence does not hold the worker back.
TEST_F(StoragePairTest, AnInputTakesTheWorkersDropWhileThePlayerIsIn) {
    workerStack->SetCurrentStackState(StackStates::Idle);
    playerStack->SetCurrentStackState(StackStates::Idle);
    Put(*player.character, {1.7f, 0.52f, 0});
    Put(*worker, {1.5f, 0, 0});
    // One enter and 52 stays make 1.04 s.
    Step(53);
    ASSERT_TRUE(input->hasPlayer);
    EXPECT_EQ(fired, 1);
}

TEST_F(StoragePairTest, OneTimerServesOverlappingTriggers) {
    // In both: each trigger adds its step, so the wait completes in half the time.
    Fill(*output, 2);
    workerStack->SetCurrentStackState(StackStates::Idle);
    Put(*worker, {0.5f, 0, 0});
    Step(24);  // 23 stays, each adding 2 x 0.02
    EXPECT_FALSE(worker->IsZoneWaitCompleted());
    // That makes 26 stays at 0.04 s, or 1.04 s. With one trigger the same steps would add up to
    // just 0.52 s.
    Step(3);
    EXPECT_EQ(fired, 1);
    Step(30);
    EXPECT_EQ(fired, 1);  // once one fired, the other does not
}

TEST_F(StoragePairTest, ASecondTriggerFiresOnItsFirstStayAfterTheFirstFiredNothing) {
    // The output is empty, so a second of waiting fires nothing; stepping into the input then fires.
    workerStack->SetCurrentStackState(StackStates::Idle);
    Put(*worker, {-0.5f, 0, 0});
    Step(60);
    ASSERT_TRUE(worker->IsZoneWaitCompleted());
    EXPECT_EQ(fired, 0);
    // This spot still touches the output, so there is no exit and the completed wait carries over
    // to the input.
    Put(*worker, {0.5f, 0, 0});
    Step();  // Enter on the input
    EXPECT_EQ(fired, 0);
    Step();  // its first stay
    EXPECT_EQ(fired, 1);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(firedAt[0], input);
}

TEST_F(StoragePairTest, LeavingEitherResetsTheWaitAndStopsTheStacksRoutines) {
    Fill(*output, 2);
    workerStack->SetCurrentStackState(StackStates::Idle);
    Put(*worker, {0.5f, 0, 0});
    Step(30);
    ASSERT_EQ(fired, 1);
    ASSERT_TRUE(worker->executeEventOnce);
    // The loop never finishes by itself, so the flag's destructor runs when the coroutine is
    // stopped and its frame destroyed. That makes ended true exactly when somebody stopped the
    // routine.
    auto routine = [](bool* ended) -> engine::Routine {
        struct Flag {
            bool* ended;
            ~Flag() { *ended = true; }
        } flag{ended};
        for (;;) co_await engine::WaitForSeconds(1.0f);
    };
    bool ended = false;
    // Listed in collectRoutines because those are the routines expected to be stopped when the
    // worker leaves a storage.
    workerStack->collectRoutines.push_back(workerStack->StartCoroutine(routine(&ended)));
    // The worker is still inside the input, yet leaving one of two triggers resets the shared
    // timer and the fired mark.
    Put(*worker, {1.5f, 0, 0});  // out of the output only
    Step(2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(worker->executeEventOnce);
    EXPECT_FALSE(worker->IsZoneWaitCompleted());
    // At most 42 steps since the move, or 0.84 s, so a timer restarted from zero cannot be done
    // yet. The 15 steps after that take it past one second and the input fires.
    Step(40);
    EXPECT_FALSE(worker->IsZoneWaitCompleted());  // timer restarted from zero
    Step(15);
    EXPECT_EQ(fired, 2);
}

// Each case ends the contact in its own way, and all must leave the worker as a normal walk out
// does: routines stopped, fired mark cleared, timer at zero. The input visited next proves it by
// firing again after a full wait.
TEST_F(StoragePairTest, AContactThatEndsWithoutAnExitResetsTheWaitSoTheNextStorageFires) {
    struct Case {
        const char* name;
        std::function<void(Storage&)> end;
    };
    engine::Collider* own = worker->GetComponent<engine::Collider>();
    const Case cases[] = {
        {"trigger switched off", [](Storage& s) { s.trigger.Get()->SetEnabled(false); }},
        {"storage hidden", [](Storage& s) { s.gameObject()->SetActive(false); }},
        {"storage destroyed", [](Storage& s) { engine::Object::Destroy(s.gameObject()); }},
        {"own collider off and moved",
         [&](Storage&) {
             // The collider is off during the move and the step after it, so the contact ends by
             // switching off; it comes back on when the worker is already far away.
             own->SetEnabled(false);
             Put(*worker, {0, 0, 20});
             Step();
             own->SetEnabled(true);
         }},
        {"walks out",
         [&](Storage&) {
             Put(*worker, {0, 0, 20});
         }},
    };
    auto routine = [](bool* ended) -> engine::Routine {
        struct Flag {
            bool* ended;
            ~Flag() { *ended = true; }
        } flag{ended};
        for (;;) co_await engine::WaitForSeconds(1.0f);
    };
    workerStack->RemoveListener();  // the stack's state stays as set: no collecting or dropping here
    workerStack->SetCurrentStackState(StackStates::Idle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh storage for each case, since some cases disable or destroy it. At z -6 it is
        // clear of the storage pair.
        auto* stop =
            MakeStorage<OutputStorage>(std::string("Stop ") + c.name, {0, 0, -6}, Character::kOutputStorageLayer);
        // The first case switches the storage off through this reference, so it has to be set.
        stop->trigger = stop->GetComponent<engine::Collider>();
        // Reads as null once the storage is destroyed, which lets the cleanup below tell whether
        // anything is left; the raw pointer could not.
        engine::Ref<OutputStorage> kept(stop);
        Fill(*stop, 2);
        fired = 0;
        firedAt.clear();
        Put(*worker, {0, 0, -6});
        Step(55);
        ASSERT_EQ(fired, 1);
        bool ended = false;
        workerStack->collectRoutines.push_back(workerStack->StartCoroutine(routine(&ended)));
        c.end(*stop);
        Step(2);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(worker->executeEventOnce);
        EXPECT_FALSE(worker->IsZoneWaitCompleted());
        // The input is empty and the stack Idle, so the event can fire there as soon as a new
        // second has passed.
        Put(*worker, {1.5f, 0, 0});
        Step(55);
        EXPECT_EQ(fired, 2);
        EXPECT_EQ(firedAt.back(), input);
        Put(*worker, {0, 0, 20});
        Step(2);
        // Removes the storage unless the case already did, so that the next one does not overlap
        // it at the same spot.
        if (OutputStorage* left = kept.Get()) engine::Object::Destroy(left->gameObject());
        Step();
    }
}

TEST_F(StoragePairTest, StillnessTable) {
    Put(*worker, {-0.5f, 0, 0});
    Put(*player.character, {-0.3f, 0.52f, 0});
    player.brain->SetMovementActive(false);  // keep the joystick out of the magnitude
    Step(3);
    EXPECT_TRUE(worker->isCharacterStopped());
    // The sign is ignored and the limit lies between 0.02 and 0.03: both 0.02 and -0.02 count as
    // standing still, 0.03 as moving.
    for (auto [m, stopped] :
         {std::pair{0.0f, true}, std::pair{0.02f, true}, std::pair{-0.02f, true}, std::pair{0.03f, false}}) {
        player.character->magnitude = m;
        Step();
        EXPECT_EQ(player.character->isCharacterStopped(), stopped) << m;
    }
}

TEST_F(StoragePairTest, WithoutALevelPlayerTheGateHoldsAndSaysSoOnce) {
    engine::Object::Destroy(player.brain);
    Step();
    Fill(*output, 2);
    workerStack->SetCurrentStackState(StackStates::Idle);
    // Set by hand, since the real player is far away. The gate now has to ask for the player's
    // stack, but the brain that leads to it is gone.
    output->hasPlayer = true;
    Put(*worker, {-0.5f, 0, 0});
    Step(80);
    EXPECT_EQ(fired, 0);
    // The wait is over after about 50 of the 80 steps, so the gate is refused on many stays, yet
    // the message is logged once.
    EXPECT_EQ(log.Count("no level player brain"), 1);
    // With no player in the output the brain is not needed, and the completed wait fires on the
    // next stay.
    output->hasPlayer = false;
    Step();
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace character_testing

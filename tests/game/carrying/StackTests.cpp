/*
 * Exercises a character's item stack against the storages around it: taking items one by one,
 * dropping them, refusing what does not fit, and keeping count, state, wallet and tutorial in
 * step. Carrier builds a character with a stack, Place a storage with items, and Arrive raises the
 * zone event that makes the stack start a collect or drop routine. The first item moves during
 * Arrive itself and later ones after each step, so tests count frames at 60 per second: a step of
 * 0.3 s is 18 frames. Routines overlap unless stopped, which is why StopRoutines often stands
 * between collecting and dropping.
 */
#include "engine/animation/AudioSource.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/PlayerFollower.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/CheckoutInputStorage.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/storages/TrashStorage.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

using engine::Ref;
using Places = IdleStack::StackPlaces;

// The defaults give a worker with one solid tower on its back, room for four items and 0.3 s per
// item; a test names only the fields it changes.
struct StackSetup {
    std::string name = "carrier";
    CharacterType type = CharacterType::AI;
    bool isPlayer = false;
    int capacity = 4;
    float step = 0.3f;
    IdleStack::StackTypes stackType = IdleStack::StackTypes::SingleTower;
    IdleStack::TowerMovements movement = IdleStack::TowerMovements::Solid;
    Places place = Places::Back;
    // Becomes maxHeightItemAmount, as columns becomes maxWidthItemAmount. Only the MultipleTower
    // setups below change them.
    int rows = 0;
    int columns = 5;
};

class StackTest : public CarryingTest {
protected:
    RecordingOnboarding* onboarding = nullptr;

    StackTest() {
        onboarding = GameObject::Create("onboarding")->AddComponent<RecordingOnboarding>();
        // The tutorial steps under test are 3 to 5, so -1 keeps adds and drops from advancing the
        // tutorial until a test sets a step.
        onboarding->step = -1;
        CarryingSeams::Current()->onboarding = onboarding;
    }

    // A character with a stack built from the setup, carrying pizza, dough and money.
    FakeCharacter* Carrier(const StackSetup& setup = {}, const std::function<void(IdleStack&)>& more = {}) {
        GameObject* go = GameObject::Create(setup.name);
        // Inactive while it is wired, so the stack is first enabled with its item, character and
        // currencies in place. The hook passed as more runs last before that and can override any
        // of them.
        go->SetActive(false);
        go->SetLayer(setup.type == CharacterType::Player ? kPlayerLayer : kWorkerLayer);
        go->AddComponent<engine::BoxCollider>();
        auto* character = go->AddComponent<FakeCharacter>();
        character->type = setup.type;
        GameObject* point = GameObject::Create("stack point", go->transform());
        auto* stack = go->AddComponent<IdleStack>();
        auto item = std::make_shared<CharacterItem>();
        item->collectCapacity = setup.capacity;
        item->collectDuration = setup.step;
        stack->characterItem = item;
        stack->character = character;
        stack->firstStackTransform = point->transform();
        // Drink is not in the list, which makes it the refused kind in these tests. The order
        // counts too: entry 1, dough, is the kind tutorial step 5 looks for.
        stack->collectibleCurrencies = {pizza, dough, money};
        stack->economyCurrency = money;
        stack->isPlayer = setup.isPlayer;
        stack->stackType = setup.stackType;
        stack->towerMovement = setup.movement;
        stack->stackPlace = setup.place;
        stack->maxHeightItemAmount = setup.rows;
        stack->maxWidthItemAmount = setup.columns;
        if (more) more(*stack);
        character->stack = stack;
        go->SetActive(true);
        // A worker's stack answers the zone event without this call, as the listener test shows; a
        // player's stack gets it here, after activation.
        if (setup.isPlayer) stack->AddListener();  // the player brain's part
        return character;
    }
    static IdleStack& StackOf(FakeCharacter* c) { return *c->stack; }
    // The saved preferences: sounds on, tutorial not done.
    static void Preferences() { Game::Scripts::Managers::PersistManager::Instance(); }

    // Builds a storage with a trigger, which Arrive needs, and fills it with items worth 5 each.
    // The closing frames outlast the 0.02 s flights, so the items count as stored and not as in
    // the air.
    template <typename T>
    T* Place(const std::shared_ptr<Currency>& kind, int capacity, int items = 0) {
        T* s = MakeStorage<T>("storage", kind, capacity);
        s->trigger = s->gameObject()->template AddComponent<engine::BoxCollider>();
        Frame();
        for (int i = 0; i < items; ++i) {
            ResourceItem* item = MakeItem(kind, "stored" + std::to_string(i));
            item->value = 5;
            Add(*s, item, 0.02f);
        }
        Frame(4);
        return s;
    }
    // Stands in for the character's wait in a zone. The event carries only the trigger, so the
    // stack has to find the storage from it, and the character's waitCompleted decides whether
    // anything starts.
    void Arrive(FakeCharacter* c, Storage& s) { c->onZoneWait.Raise(*s.trigger.Get()); }
    // currentCapacity is the number of items carried; the limit is collectCapacity.
    static int Count(const IdleStack& s) { return s.currentCapacity; }
};

TEST_F(StackTest, CreationBuildsPilesStartingItemsAndProperties) {
    engine::Prefab start{"start", [this](engine::Transform* parent) {
                             GameObject* go = GameObject::Create("start item", parent);
                             go->AddComponent<ResourceItem>()->currency = money;
                             return go;
                         }};
    MakeWallet();
    FakeCharacter* c = Carrier({}, [&](IdleStack& s) {
        s.startingItemCount = 3;
        s.startResourceItem = start;
    });
    IdleStack& stack = StackOf(c);
    ASSERT_EQ(stack.resourceItems.size(), 3u);
    EXPECT_EQ(Count(stack), 3);
    EXPECT_EQ(stack.currentStackState, StackStates::Idle);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stack.allResItems[static_cast<size_t>(k)]->transform()->parent(),
                  stack.slots[static_cast<size_t>(k)].Get());
    // The starting items are money, yet the wallet stays at 0: they are stacked without a credit.
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    // No record is set on this character, so the values are those of its CharacterItem: 4 and 0.3.
    EXPECT_EQ(stack.collectCapacity, 4);
    EXPECT_FLOAT_EQ(stack.collectWait(), 0.3f);
    EXPECT_FLOAT_EQ(stack.dropWait(), 0.3f);  // the drop step is the collect step

    // The brain's own catalogue character: the saved record's values.
    FakeCharacter* saved = Carrier({}, [&](IdleStack& s) {
        // The hook sets the record before activation, so the stack has 7 and 0.4 from its creation
        // in place of the item's 4 and 0.3, with a single load.
        auto* ch = dynamic_cast<FakeCharacter*>(s.character.Get());
        ch->item = s.characterItem;
        ch->record = std::make_shared<Data::CharacterPersistData>();
        ch->record->collectCapacity = 7;
        ch->record->collectDuration = 0.4f;
    });
    EXPECT_EQ(StackOf(saved).collectCapacity, 7);
    EXPECT_FLOAT_EQ(StackOf(saved).dropWait(), 0.4f);
    EXPECT_EQ(saved->recordLoads, 1);
    StackOf(saved).ChangeStackDuration(0.2f);
    EXPECT_FLOAT_EQ(StackOf(saved).collectWait(), 0.2f);
    EXPECT_FLOAT_EQ(StackOf(saved).dropWait(), 0.2f);
}

TEST_F(StackTest, TheListenerCollectsFromOutputsAndOutZonesAndDropsIntoInputs) {
    FakeCharacter* c = Carrier();
    auto* output = Place<OutputStorage>(pizza, 5, 2);
    Arrive(c, *output);
    EXPECT_EQ(StackOf(c).collectRoutines.size(), 1u);
    // No frame has run since Arrive, so the first item is taken within the call.
    EXPECT_EQ(Count(StackOf(c)), 1);
    auto* outZone = Place<InputStorage>(pizza, 5, 1);
    // The tag turns an input storage into a source. Without it, as with the plain input below,
    // arriving starts a drop.
    outZone->gameObject()->SetTag("OutZone");
    Arrive(c, *outZone);
    // A new arrival adds a routine and leaves the earlier one in the list; StopRoutines empties
    // both lists.
    EXPECT_EQ(StackOf(c).collectRoutines.size(), 2u);
    auto* input = Place<InputStorage>(pizza, 5);
    Arrive(c, *input);
    EXPECT_EQ(StackOf(c).dropRoutines.size(), 1u);
    StackOf(c).StopRoutines();
    EXPECT_TRUE(StackOf(c).collectRoutines.empty());
    EXPECT_TRUE(StackOf(c).dropRoutines.empty());

    // The same storage and the same event start nothing while the wait is unfinished.
    c->waitCompleted = false;
    Arrive(c, *output);
    EXPECT_TRUE(StackOf(c).collectRoutines.empty());
}

TEST_F(StackTest, CollectingTakesOneItemPerStepPlusAFrameAndStopsWhenFull) {
    FakeCharacter* c = Carrier({.capacity = 3});
    auto* output = Place<OutputStorage>(pizza, 10, 5);
    Arrive(c, *output);
    EXPECT_EQ(Count(StackOf(c)), 1);
    Frame(17);  // the step of 0.3 s is not over yet
    EXPECT_EQ(Count(StackOf(c)), 1);
    Frame(1);  // the next take comes at the end of the frame that ends the step
    EXPECT_EQ(Count(StackOf(c)), 2);
    // The third take, at frame 36, fills the stack. There would be time for two more, at 54 and
    // 72, so the two items left in the output show that collecting stopped.
    Frame(60);
    EXPECT_EQ(Count(StackOf(c)), 3);
    EXPECT_EQ(StackOf(c).currentStackState, StackStates::Full);
    EXPECT_EQ(output->items.size(), 2u);
    // A finished routine keeps its entry in the list, so front() is valid here and IsRunning tells
    // whether it has ended.
    EXPECT_FALSE(StackOf(c).collectRoutines.front().IsRunning());
    EXPECT_TRUE(c->carrying);
}

TEST_F(StackTest, CollectingStopsOrWaitsWhereItMust) {
    // A kind it does not carry.
    FakeCharacter* c = Carrier();
    auto* drinks = Place<OutputStorage>(drink, 5, 2);
    Arrive(c, *drinks);
    Frame(40);
    EXPECT_EQ(Count(StackOf(c)), 0);
    // A worker where the player stands.
    auto* shared = Place<OutputStorage>(pizza, 5, 2);
    // The carrier is of type AI, so it must leave a storage alone while the player is there.
    shared->hasPlayer = true;
    Arrive(c, *shared);
    EXPECT_EQ(Count(StackOf(c)), 0);
    // Not ready: it only waits, and goes on once ready.
    shared->hasPlayer = false;
    StackOf(c).isReady = false;
    Arrive(c, *shared);
    Frame(30);
    EXPECT_EQ(Count(StackOf(c)), 0);
    // Earlier arrivals left their entries, so back() is the routine of the latest one.
    EXPECT_TRUE(StackOf(c).collectRoutines.back().IsRunning());
    StackOf(c).isReady = true;
    // Two frames are enough: the waiting routine goes on by itself, without a new arrival or a
    // full step.
    Frame(2);
    EXPECT_EQ(Count(StackOf(c)), 1);
    // The wait ending stops it after the step.
    c->waitCompleted = false;
    Frame(30);
    EXPECT_EQ(Count(StackOf(c)), 1);
    EXPECT_FALSE(StackOf(c).collectRoutines.back().IsRunning());

    // A player's stack leaves a newest item of a kind it does not carry.
    FakeCharacter* p = Carrier({.name = "player", .type = CharacterType::Player, .isPlayer = true});
    auto* mixed = Place<OutputStorage>(pizza, 5, 1);
    ResourceItem* cup = MakeItem(drink, "cup");
    // The kind is drink while the cup goes in and pizza again afterwards, which leaves a drink as
    // the newest item of a pizza storage.
    mixed->currency = drink;
    Add(*mixed, cup, 0.02f);
    Frame(4);
    mixed->currency = pizza;
    Arrive(p, *mixed);
    Frame(30);
    EXPECT_EQ(Count(StackOf(p)), 0);
    // The pizza under the cup stays as well: the stack does not look past the newest item.
    EXPECT_EQ(mixed->items.size(), 2u);
}

TEST_F(StackTest, DroppingMovesOneItemPerStepAndWaitsAtAFullStorage) {
    MakeWallet();
    FakeCharacter* c = Carrier({.capacity = 5});
    auto* output = Place<OutputStorage>(pizza, 10, 4);
    Arrive(c, *output);
    // The takes fall at frames 0, 18, 36 and 54, so all four are carried well before 90.
    Frame(90);
    ASSERT_EQ(Count(StackOf(c)), 4);
    // Ends collecting first, so that only the drop routine changes the count from here on.
    StackOf(c).StopRoutines();
    auto* input = Place<InputStorage>(pizza, 3);
    Arrive(c, *input);
    EXPECT_EQ(Count(StackOf(c)), 3);
    Frame(20);
    EXPECT_EQ(Count(StackOf(c)), 2);
    Frame(60);
    EXPECT_EQ(Count(StackOf(c)), 1);  // the input is full
    EXPECT_EQ(input->items.size(), 3u);
    EXPECT_TRUE(StackOf(c).dropRoutines.back().IsRunning());
    // Frees one place. The waiting routine uses it within three frames, with no new arrival.
    input->TakeLastItem();
    Frame(3);
    EXPECT_EQ(Count(StackOf(c)), 0);
    // With nothing left to drop the routine ends by itself, within one more step of 18 frames.
    Frame(25);
    EXPECT_FALSE(StackOf(c).dropRoutines.back().IsRunning());
}

TEST_F(StackTest, AtTheCheckoutTheNewestCheckoutKindLeavesFromUnderTheOthers) {
    FakeCharacter* c = Carrier({.capacity = 5});
    IdleStack& stack = StackOf(c);
    std::vector<ResourceItem*> carried;
    // From bottom to top: dough, pizza, pizza, dough. The newest kind the counter accepts is the
    // pizza at index 2, so it leaves and the dough above it moves from index 3 to 2.
    for (auto kind : {dough, pizza, pizza, dough}) {
        carried.push_back(MakeItem(kind));
        stack.AddOneItem(carried.back());
    }
    Frame(40);
    // One of two places is taken, so a single pizza from the stack fills it and the other pizza
    // has to stay.
    auto* pizzas = Place<InputStorage>(pizza, 2, 1);
    auto* drinks = Place<InputStorage>(drink, 1);
    // The counter has no currency of its own: checkoutCurrencies lists what it accepts, and the
    // item flies to the storage of its kind. The links must be set before Arrive, which drops the
    // first item at once.
    auto* counter = Place<CheckoutInputStorage>(nullptr, 5);
    auto* mirror = Place<CheckoutOutputStorage>(nullptr, 5);
    counter->pizzaStorage = pizzas;
    counter->drinkStorage = drinks;
    counter->checkoutOutputStorage = mirror;
    counter->checkoutCurrencies = {pizza, drink};
    Arrive(c, *counter);
    ASSERT_EQ(pizzas->inAirItemCount(), 1);
    EXPECT_EQ(Count(stack), 3);
    EXPECT_EQ(stack.allResItems[0].Get(), carried[0]);
    EXPECT_EQ(stack.allResItems[1].Get(), carried[1]);
    EXPECT_EQ(stack.allResItems[2].Get(), carried[3]);
    // The tower closes the gap: slot k at k x h / 2.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(stack.slots[static_cast<size_t>(k)]->localPosition().y, 0.15f * static_cast<float>(k), 1e-5f);
    Frame(60);  // the pizza storage is Full now: nothing more leaves, the routine waits
    EXPECT_EQ(Count(stack), 3);
    EXPECT_TRUE(stack.dropRoutines.back().IsRunning());
}

TEST_F(StackTest, MoneyNotesCreditWhenStackedAndDebitWhenDroppedOnly) {
    MakeWallet();
    engine::Prefab note{"note", [this](engine::Transform* parent) {
                            GameObject* go = GameObject::Create("note", parent);
                            auto* item = go->AddComponent<ResourceItem>();
                            item->currency = money;
                            item->value = 10;
                            return go;
                        }};
    FakeCharacter* c = Carrier({.capacity = 10}, [&](IdleStack& s) {
        s.startingItemCount = 2;
        s.startResourceItem = note;
    });
    IdleStack& stack = StackOf(c);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);  // starting notes
    // These notes are worth 5 each: 5 after the first take, 15 after all three.
    auto* bank = Place<OutputStorage>(money, 10, 3);
    Arrive(c, *bank);
    EXPECT_EQ(IdleInventory::TotalMoney(), 5);
    Frame(60);
    EXPECT_EQ(IdleInventory::TotalMoney(), 15);
    stack.StopRoutines();
    // Its one place is taken, so the drop is refused. A debit made ahead of the refusal would show
    // as 10.
    auto* full = Place<InputStorage>(money, 1, 1);
    Arrive(c, *full);  // refused
    Frame(5);
    EXPECT_EQ(IdleInventory::TotalMoney(), 15);
    stack.StopRoutines();
    auto* till = Place<InputStorage>(money, 10);
    Arrive(c, *till);
    EXPECT_EQ(IdleInventory::TotalMoney(), 10);
    stack.StopRoutines();
    // From here on no path touches the wallet: a special item worth 50, a drop at a point, an
    // erase and a clear all leave the total at 10.
    ResourceItem* reward = MakeItem(money, "reward");
    reward->value = 50;
    stack.AddSpecialItem(reward, 0.2f, true);
    GameObject* point = GameObject::Create("point");
    stack.DropItems(*point->transform(), money, 1);
    stack.EraseAllItems();
    stack.ClearStack();
    Frame(30);
    EXPECT_EQ(IdleInventory::TotalMoney(), 10);
}

TEST_F(StackTest, SpecialItemsPastTheCapacityBlockCollectingUntilAsManyAreDropped) {
    FakeCharacter* p = Carrier({.name = "player", .type = CharacterType::Player, .isPlayer = true, .capacity = 10});
    IdleStack& stack = StackOf(p);
    GameObject* marker = GameObject::Create("marker");
    marker->SetActive(false);
    stack.capacityObject = marker;
    auto* output = Place<OutputStorage>(pizza, 20, 15);
    Arrive(p, *output);
    // Ten takes need nine steps, 9 x 18 = 162 frames.
    Frame(200);
    ASSERT_EQ(Count(stack), 10);
    EXPECT_TRUE(marker->activeSelf());
    stack.StopRoutines();
    // Special items ignore the limit: 10 + 3 = 13, and throwerResourceCount holds the 3.
    for (int i = 0; i < 3; ++i) stack.AddSpecialItem(MakeItem(pizza, "special"), 0.2f, false);
    EXPECT_EQ(Count(stack), 13);
    EXPECT_EQ(stack.throwerResourceCount, 3);
    auto* input = Place<InputStorage>(pizza, 20);
    Arrive(p, *input);
    // Three frames are less than a step, so only the item dropped on arrival leaves: 13 - 1 = 12.
    Frame(3);
    stack.StopRoutines();
    EXPECT_TRUE(marker->activeSelf());  // left alone while special items count
    Arrive(p, *output);
    EXPECT_EQ(Count(stack), 12);  // blocked
    Arrive(p, *input);
    // 45 frames hold two full steps, so with the drop on arrival three more items leave. Together
    // with the earlier one that covers the three special items, and collecting is open again.
    Frame(45);
    stack.StopRoutines();
    EXPECT_EQ(stack.throwerResourceCount, 0);
    const int before = Count(stack);
    Arrive(p, *output);
    EXPECT_EQ(Count(stack), before + 1);
}

TEST_F(StackTest, StatesMarkerAndPitch) {
    Preferences();
    FakeCharacter* p = Carrier(
        {.name = "player", .type = CharacterType::Player, .isPlayer = true, .capacity = 10, .place = Places::Hand});
    IdleStack& stack = StackOf(p);
    GameObject* marker = GameObject::Create("marker");
    stack.capacityObject = marker;
    auto* audio = GameObject::Create("audio", p->transform())->AddComponent<engine::AudioSource>();
    // The source was added after the character became active, so the stack has to look for it
    // again. The marker, active since its creation, is hidden by the same call.
    stack.Init();  // finds the audio source
    EXPECT_FALSE(marker->activeSelf());
    // The pitch rises in a straight line from 0.5 to 3.0 as the stack fills: 5 of 10 gives 0.5 +
    // 2.5 x 5 / 10 = 1.75. The counts must ascend, because items stay from one row to the next and
    // the loop only adds.
    const std::vector<std::pair<int, float>> pitches = {{0, 0.5f}, {5, 1.75f}, {10, 3.0f}};
    for (const auto& [count, pitch] : pitches) {
        while (Count(stack) < count) stack.AddOneItem(MakeItem(pizza));
        stack.PlayFeedbacks();
        EXPECT_FLOAT_EQ(audio->pitch(), pitch) << count;
    }
    EXPECT_EQ(stack.currentStackState, StackStates::Full);
    EXPECT_TRUE(p->carrying);
    EXPECT_TRUE(marker->activeSelf());
    // Slot 9 holds the tenth and topmost item, so the marker floats 0.5 above the full stack.
    EXPECT_EQ(marker->transform()->parent(), stack.slots[9].Get());
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(0, 0.5f, 0));
    stack.TakeAllItems();
    EXPECT_EQ(stack.currentStackState, StackStates::Empty);
    EXPECT_FALSE(p->carrying);
    EXPECT_FALSE(marker->activeSelf());
    stack.AddOneItem(MakeItem(pizza));
    EXPECT_EQ(stack.currentStackState, StackStates::Idle);
    EXPECT_TRUE(p->carrying);
    // A capacity of 0 allows no ratio of count to capacity, so this case needs its own branch: one
    // item carried gives a pitch of 1.
    stack.ChangeCapacity(0);
    stack.PlayFeedbacks();
    EXPECT_FLOAT_EQ(audio->pitch(), 1.0f);  // capacity 0: the count
}

TEST_F(StackTest, TutorialStepsThreeToFiveOnlyInPizzaBeforeTheTutorialEnds) {
    Preferences();
    FakeCharacter* p = Carrier({.name = "player", .type = CharacterType::Player, .isPlayer = true, .capacity = 5});
    IdleStack& stack = StackOf(p);
    onboarding->step = 3;
    ResourceItem* first = MakeItem(pizza, "first");
    // At step 3 an added pizza hands its own transform to the tutorial and starts the step.
    stack.AddOneItem(first);
    EXPECT_EQ(onboarding->pizza.Get(), first->transform());
    EXPECT_EQ(onboarding->steps, Journal{"StartRelatedTutorial 3 1 1"});

    onboarding->step = 4;
    // Cleared before each step, so every comparison sees the calls of that step alone.
    onboarding->steps.clear();
    auto* input = Place<InputStorage>(pizza, 5);
    // At step 4 a drop starts the tutorial, not an add. It leaves a DoughFollower object tied to
    // the pizza that was dropped.
    Arrive(p, *input);
    ASSERT_TRUE(onboarding->dough);
    EXPECT_EQ(onboarding->dough->gameObject()->name(), "DoughFollower");
    EXPECT_EQ(onboarding->dough->gameObject()->GetComponent<PlayerFollower>()->player.Get(), first->transform());
    EXPECT_EQ(onboarding->steps, Journal{"StartRelatedTutorial 4 1 1"});
    // The drop routine would otherwise still be running and could take the pizza added next.
    stack.StopRoutines();

    onboarding->step = 5;
    onboarding->steps.clear();
    stack.AddOneItem(MakeItem(pizza));  // not entry 1's kind
    stack.AddOneItem(MakeItem(dough));
    EXPECT_EQ(onboarding->steps, Journal{"StartRelatedTutorial 5 1 1"});

    onboarding->steps.clear();
    // Two reasons for silence, tried one at a time: another area while the tutorial is open, then
    // the right area once the tutorial is done.
    stack.gameAreaLevel = GameAreaLevel::Donut;
    stack.AddOneItem(MakeItem(dough));
    stack.gameAreaLevel = GameAreaLevel::Pizza;
    Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(true);
    stack.GetIsTutorialDone();
    stack.AddOneItem(MakeItem(dough));
    EXPECT_TRUE(onboarding->steps.empty());
}

TEST_F(StackTest, InterruptedDropsAndErasesLoseNothing) {
    MakeWallet();
    FakeCharacter* c = Carrier({.capacity = 5});
    IdleStack& stack = StackOf(c);
    for (int i = 0; i < 3; ++i) {
        ResourceItem* note = MakeItem(money);
        note->value = 4;
        stack.AddOneItem(note);
    }
    Frame(40);
    EXPECT_EQ(IdleInventory::TotalMoney(), 12);
    auto* input = Place<InputStorage>(money, 5);
    int adds = 0;
    input->onAddItem.Attach([&](ResourceItem*) { ++adds; });
    Arrive(c, *input);
    Frame(3);
    c->gameObject()->SetActive(false);  // mid-drop
    // Deactivating completes the flight at once: the note is stored, nothing is in the air, its 4
    // is debited (12 - 4 = 8) and the other two notes are still carried.
    EXPECT_EQ(input->items.size(), 1u);
    EXPECT_EQ(input->inAirItemCount(), 0);
    EXPECT_EQ(Count(stack), 2);
    EXPECT_EQ(IdleInventory::TotalMoney(), 8);
    c->gameObject()->SetActive(true);
    Frame(30);
    // The landing is reported once. A second report after the character returns would make
    // listeners count the same note twice.
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(input->items.size() + static_cast<size_t>(Count(stack)), 3u);

    // A Ref turns false once its object is destroyed, so these copies can be checked after the
    // stack has let go of the items.
    std::vector<Ref<ResourceItem>> carried(stack.allResItems.begin(), stack.allResItems.end());
    // 0.5 s is 30 frames, so two frames cut the erase near its start; the items must be gone all
    // the same, without a debit.
    stack.eraseDuration = 0.5f;
    stack.EraseAllItems();
    Frame(2);
    c->gameObject()->SetActive(false);  // cut short
    Frame(2);
    for (const auto& item : carried) EXPECT_FALSE(item);
    EXPECT_EQ(IdleInventory::TotalMoney(), 8);
}

TEST_F(StackTest, StoppingTheRoutinesAtAnyMomentLosesNoItemAndKeepsTheWalletRight) {
    MakeWallet();
    // Stops at 0, 3, up to 39 frames fall before, at and after the takes at 0, 18 and 36. The drop
    // phase runs for half as long, up to 19 frames, which reaches the second drop at 18.
    for (int stopAt = 0; stopAt < 40; stopAt += 3) {
        FakeCharacter* c = Carrier({.capacity = 6});
        IdleStack& stack = StackOf(c);
        auto* bank = Place<OutputStorage>(money, 10, 4);
        auto* till = Place<InputStorage>(money, 10);
        // All rounds share one wallet, so each compares with its own starting total.
        const int before = IdleInventory::TotalMoney();
        Arrive(c, *bank);
        Frame(stopAt);
        stack.StopRoutines();
        Arrive(c, *till);
        Frame(stopAt / 2);
        stack.StopRoutines();
        // Lets flights end, so that no item is missing from the total only because it is in the
        // air.
        Frame(40);
        const size_t total = bank->items.size() + till->items.size() + static_cast<size_t>(Count(stack));
        EXPECT_EQ(total, 4u) << stopAt;
        EXPECT_EQ(stack.allResItems.size(), static_cast<size_t>(Count(stack))) << stopAt;
        // What remains of the gain is 5 for each note still carried: three taken and one dropped
        // give 15 - 5 = 10 = 5 x 2.
        EXPECT_EQ(IdleInventory::TotalMoney() - before, 5 * Count(stack)) << stopAt;
    }
}

TEST_F(StackTest, ClearStackPoolsThePoolsCopiesAndDestroysTheRest) {
    engine::Prefab start{"start", [this](engine::Transform* parent) {
                             GameObject* go = GameObject::Create("start item", parent);
                             go->AddComponent<ResourceItem>()->currency = pizza;
                             return go;
                         }};
    FakeCharacter* c = Carrier({}, [&](IdleStack& s) {
        s.startingItemCount = 3;
        s.startResourceItem = start;
    });
    std::vector<Ref<ResourceItem>> carried(StackOf(c).allResItems.begin(), StackOf(c).allResItems.end());
    StackOf(c).ClearStack();
    // Gives the destruction a frame to take effect before the references are checked.
    Frame();
    for (const auto& item : carried) EXPECT_FALSE(item);
    EXPECT_EQ(StackOf(c).currentStackState, StackStates::Empty);
}

TEST_F(StackTest, AnAddPastTheLastSlotGrowsTheTower) {
    FakeCharacter* c = Carrier({.capacity = 10});
    IdleStack& stack = StackOf(c);
    ASSERT_EQ(stack.slots.size(), 10u);
    stack.ChangeCapacity(15);
    auto* output = Place<OutputStorage>(pizza, 20, 15);
    // Fifteen items at 0.3 s would need 14 x 18 = 252 frames; with this step 120 are plenty.
    stack.ChangeStackDuration(0.02f);
    Arrive(c, *output);
    Frame(120);
    EXPECT_EQ(Count(stack), 15);
    ASSERT_EQ(stack.slots.size(), 15u);
    EXPECT_EQ(stack.slots[14]->gameObject()->name(), "Slot(0,14)");
    // The sixteenth item is past the capacity of 15, so its slot comes from the add itself and
    // continues the numbering.
    stack.AddSpecialItem(MakeItem(pizza), 0.1f, false);
    ASSERT_EQ(stack.slots.size(), 16u);
    EXPECT_EQ(stack.slots[15]->gameObject()->name(), "Slot(0,15)");
}

TEST_F(StackTest, TowerLayouts) {
    // The result is the smallest whole number whose square is greater than n, not equal to it: 9
    // gives 4, because 3 x 3 is not above 9, and 26 gives 6, because 25 is too small.
    const std::vector<std::pair<int, int>> squares = {{0, 1}, {1, 2}, {9, 4}, {26, 6}};
    for (const auto& [n, root] : squares) EXPECT_EQ(IdleStack::FindBiggestSquareOfNumber(n), root) << n;

    // 26 items do not fit into 5 x 5, so the side becomes 6 and 36 slots are built. They are
    // listed tower by tower: index 6 is the base of the second tower.
    FakeCharacter* grid = Carrier({.capacity = 26,
                                   .stackType = IdleStack::StackTypes::MultipleTower,
                                   .movement = IdleStack::TowerMovements::Hinged,
                                   .rows = 5,
                                   .columns = 5});
    IdleStack& tower = StackOf(grid);
    ASSERT_EQ(tower.slots.size(), 36u);
    EXPECT_EQ(tower.slots[6]->gameObject()->name(), "Slot(1,0)");
    EXPECT_EQ(tower.slots[6]->localPosition(), Vector3(0, 0, -1));
    // A hinged slot hangs on the slot below it, and the base of a tower hangs on the stack's own
    // body.
    auto* hinge = tower.slots[7]->gameObject()->GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody(), tower.slots[6]->gameObject()->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(tower.slots[6]->gameObject()->GetComponent<engine::HingeJoint>()->connectedBody(),
              tower.GetComponent<engine::Rigidbody>());

    FakeCharacter* hand = Carrier({.capacity = 8,
                                   .stackType = IdleStack::StackTypes::MultipleTower,
                                   .place = Places::Hand,
                                   .rows = 2,
                                   .columns = 2});
    // 8 items do not fit into 2 x 2, so the side becomes 3 and index 3 is the base of the second
    // tower. In the hand it stands at +1 on z, on the back at -1.
    EXPECT_EQ(StackOf(hand).slots[3]->localPosition(), Vector3(0, 0, 1));

    FakeCharacter* single = Carrier({.capacity = 10});
    IdleStack& column = StackOf(single);
    auto record = std::make_shared<Data::CharacterPersistData>();
    record->collectCapacity = 12;
    record->collectDuration = 0.3f;
    single->record = record;
    // The height is kept from before the change: the two new slots must continue the old tower,
    // 0.3 above each other, and not start again from the bottom.
    const float top = column.slots[9]->localPosition().y;
    column.ChangeStack();
    ASSERT_EQ(column.slots.size(), 12u);
    EXPECT_EQ(column.slots[10]->gameObject()->name(), "Slot(0,10)");
    EXPECT_NEAR(column.slots[10]->localPosition().y - top, 0.3f, 1e-5f);
    EXPECT_NEAR(column.slots[11]->localPosition().y - top, 0.6f, 1e-5f);

    // A stack type without a layout must throw; carrying on would leave a stack with no valid
    // tower.
    column.stackType = static_cast<IdleStack::StackTypes>(7);
    EXPECT_THROW(column.SelectStackType(), std::out_of_range);
}

TEST_F(StackTest, AreasShowTheStackOnlyInItsOwnArea) {
    auto* manager = Game::Scripts::Managers::GameManager::Instance();
    FakeCharacter* p = Carrier({.name = "player", .type = CharacterType::Player, .isPlayer = true},
                               [this](IdleStack& s) { s.groupObject = GameObject::Create("group"); });
    IdleStack& stack = StackOf(p);
    // The area is set on the manager, and OnAreaLevelChanged makes the stack compare it with its
    // own. The group object and the stack point are hidden and shown together.
    manager->currentAreaLevel = GameAreaLevel::Donut;
    stack.OnAreaLevelChanged();
    EXPECT_FALSE(stack.groupObject->activeSelf());
    EXPECT_FALSE(stack.firstStackTransform->gameObject()->activeSelf());
    manager->currentAreaLevel = GameAreaLevel::Pizza;
    stack.OnAreaLevelChanged();
    EXPECT_TRUE(stack.groupObject->activeSelf());
    EXPECT_TRUE(stack.firstStackTransform->gameObject()->activeSelf());

    // An item under the doubled point would appear at scale 2. The update has to shrink it locally
    // so that its world scale is 1 again.
    stack.firstStackTransform->SetLocalScale(Vector3(2, 2, 2));
    stack.AddOneItem(MakeItem(pizza));
    stack.UpdateResourceItemScales();
    EXPECT_EQ(stack.allResItems[0]->transform()->lossyScale(), Vector3::one);
}

}  // namespace
// Carried stacks ask for the tutorial on every step: a level without one says so once, and again
// only after a link came and went.
TEST_F(StackTest, AMissingTutorialLinkIsLoggedOnceUntilOneIsLinked) {
    // The fixture's constructor links a recorder, so the link has to be removed before the first
    // lookup.
    CarryingSeams::Current()->onboarding = nullptr;
    log.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CarryingSeams::Onboarding(), nullptr);
    EXPECT_EQ(log.Count("CarryingSeams.onboarding is not linked"), 1);
    CarryingSeams::Current()->onboarding = onboarding;
    EXPECT_EQ(CarryingSeams::Onboarding(), onboarding);
    CarryingSeams::Current()->onboarding = nullptr;
    EXPECT_EQ(CarryingSeams::Onboarding(), nullptr);
    EXPECT_EQ(CarryingSeams::Onboarding(), nullptr);
    // The log was not cleared in between: one entry belongs to the first gap and one to the
    // second, whose two lookups share it.
    EXPECT_EQ(log.Count("CarryingSeams.onboarding is not linked"), 2);
}

}  // namespace carrying_testing

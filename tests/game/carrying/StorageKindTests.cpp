/*
 * Checks what each specialised storage adds to plain carrying: the kinds it accepts, the events it
 * raises and what becomes of an item that leaves. Tests create a storage through Started, offer
 * items with Add, let frames pass so the flights end, then read the list, state and parents. Add's
 * result tells who holds the item next, since false leaves it with the caller. The checkout tests
 * share a wired group in which the counter passes a drop to the shelf for its kind, while the
 * output keeps a list of its own.
 */
#include "game/carrying/storages/CheckoutInputStorage.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/MotorPlayerStorage.h"
#include "game/carrying/storages/TrashStorage.h"
#include "game/carrying/storages/VipInputStorage.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

using engine::Ref;

class StorageKindTest : public CarryingTest {
protected:
    // The frame lets the new storage start before a test uses it. A null kind is passed for the
    // checkout counter and output, which handle drinks and pizzas alike.
    template <typename T>
    T* Started(const std::shared_ptr<Currency>& kind, int capacity) {
        T* s = MakeStorage<T>("storage", kind, capacity);
        Frame();
        return s;
    }
};

TEST_F(StorageKindTest, AnInputTakesOnlyItsOwnKind) {
    auto* input = Started<InputStorage>(dough, 3);
    // A refused item must come back untouched, with no parent set and nothing counted in flight,
    // because the caller still holds it.
    ResourceItem* item = MakeItem(pizza);
    EXPECT_FALSE(Add(*input, item));
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_EQ(input->inAirItemCount(), 0);
    EXPECT_TRUE(Add(*input, MakeItem(dough)));
}

class CheckoutTest : public StorageKindTest {
protected:
    CheckoutInputStorage* counter = nullptr;
    CheckoutOutputStorage* output = nullptr;
    InputStorage* drinks = nullptr;
    InputStorage* pizzas = nullptr;
    RecordingProducer* producer = nullptr;

    // The shelves and the output must exist before the counter is wired to them. The drink storage
    // has room for one, so a single cup fills it and the next one tests refusal.
    void SetUp() override {
        drinks = Started<InputStorage>(drink, 1);
        pizzas = Started<InputStorage>(pizza, 3);
        producer = GameObject::Create("money producer")->AddComponent<RecordingProducer>();
        pizzas->producer = producer;
        output = Started<CheckoutOutputStorage>(nullptr, 5);
        output->drinkStorage = drinks;
        output->pizzaStorage = pizzas;
        counter = Started<CheckoutInputStorage>(nullptr, 5);
        counter->drinkStorage = drinks;
        counter->pizzaStorage = pizzas;
        counter->checkoutOutputStorage = output;
    }
};

TEST_F(CheckoutTest, ADroppedDrinkLandsInTheDrinkStorageAndOnlyTheOutputListsIt) {
    ResourceItem* first = MakeItem(pizza, "first");
    ASSERT_TRUE(Add(*counter, first));
    ResourceItem* cup = MakeItem(drink, "cup");
    int counterAdds = 0;
    // Attached after the pizza went in, so the count of 1 below belongs to the cup alone.
    counter->onAddItem.Attach([&](ResourceItem*) { ++counterAdds; });
    ASSERT_TRUE(Add(*counter, cup));
    Frame(30);
    ASSERT_EQ(drinks->items.size(), 1u);
    EXPECT_EQ(drinks->items[0].Get(), cup);
    EXPECT_EQ(cup->transform()->parent(), drinks->slots[0].Get());
    ASSERT_EQ(output->items.size(), 1u);  // the earlier pizza is forgotten
    EXPECT_EQ(output->items[0].Get(), cup);
    EXPECT_TRUE(counter->items.empty());
    EXPECT_EQ(counter->currentState, Storage::State::Empty);
    EXPECT_EQ(counterAdds, 1);

    ResourceItem* second = MakeItem(drink, "second");
    second->transform()->SetPosition(Vector3(5, 0, 0));
    EXPECT_FALSE(Add(*counter, second));  // the drink storage is Full: the caller keeps it
    Frame(30);
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_EQ(drinks->items.size(), 1u);
    EXPECT_EQ(output->items[0].Get(), cup);
    EXPECT_FALSE(Add(*counter, MakeItem(dough)));
}

TEST_F(CheckoutTest, TheOutputSideRunsItsOwnAddWithoutTakingTheItemFromTheShelf) {
    std::vector<std::string> seen;
    output->inAirItemAdded.Attach([&](ResourceItem* i) { seen.push_back("in air " + i->gameObject()->name()); });
    output->onAddItem.Attach([&](ResourceItem* i) { seen.push_back("added " + i->gameObject()->name()); });
    ResourceItem* pie = MakeItem(pizza, "pie");
    ASSERT_TRUE(Add(*counter, pie));
    // Checked before another frame runs: the in-air event comes with the accepted drop, the added
    // event only after the flight.
    EXPECT_EQ(seen, (std::vector<std::string>{"in air pie"}));
    EXPECT_EQ(output->inAirItemCount(), 1);
    Frame(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"in air pie", "added pie"}));
    EXPECT_EQ(output->inAirItemCount(), 0);
    ASSERT_EQ(output->items.size(), 1u);
    EXPECT_EQ(output->items[0].Get(), pie);
    // The shelf holds it where its own add put it.
    EXPECT_EQ(pie->transform()->parent(), pizzas->slots[0].Get());
    EXPECT_EQ(pie->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(pizzas->items.size(), 1u);

    // A drop the drink storage cannot take leaves the output as it was.
    ASSERT_TRUE(Add(*counter, MakeItem(drink, "cup")));
    Frame(30);
    // Emptied once the cup has landed, so an entry could only come from the refused drop that
    // follows.
    seen.clear();
    EXPECT_FALSE(Add(*counter, MakeItem(drink, "second")));
    Frame(30);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(output->items.size(), 1u);
    EXPECT_EQ(output->items[0]->gameObject()->name(), "cup");
}

TEST_F(CheckoutTest, TakingAPizzaFromTheOutputAsksForItsMoneyAndBoxesIt) {
    ResourceItem* item = MakeItem(pizza);
    item->value = 6;
    item->pizzaBoxes.push_back(GameObject::Create("box", item->transform()));
    item->pizzaBoxes[0]->SetActive(false);
    Add(*counter, item);
    Frame(30);
    // One take on the output also removes the pizza from its shelf and reaches the shelf's
    // producer: the item's value of 6 arrives as the second argument, with 0.1 as the first.
    EXPECT_EQ(output->TakeLastItem(pizza), item);
    ASSERT_EQ(producer->calls.size(), 1u);
    EXPECT_FLOAT_EQ(producer->calls[0].first, 0.1f);
    EXPECT_EQ(producer->calls[0].second, 6);
    EXPECT_TRUE(item->pizzaBoxes[0]->activeSelf());
    EXPECT_TRUE(pizzas->items.empty());
    EXPECT_TRUE(output->items.empty());
    EXPECT_EQ(output->currentState, Storage::State::Empty);
    EXPECT_EQ(output->TakeLastItem(pizza), nullptr);
}

TEST_F(StorageKindTest, ACourierBoxStacksWithoutEvents) {
    auto* box = Started<CourierInputStorage>(pizza, 2);
    int events = 0;
    // Both events feed one counter, so a single zero proves that neither fired.
    box->onAddItem.Attach([&](ResourceItem*) { ++events; });
    box->inAirItemAdded.Attach([&](ResourceItem*) { ++events; });
    EXPECT_TRUE(Add(*box, MakeItem(pizza)));
    EXPECT_TRUE(Add(*box, MakeItem(pizza)));
    // No flight is counted even straight after the adds. The two boxes fill the capacity of 2, so
    // the later third is refused.
    EXPECT_EQ(box->inAirItemCount(), 0);
    Frame(30);
    EXPECT_EQ(box->items.size(), 2u);
    EXPECT_EQ(box->currentState, Storage::State::Full);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Add(*box, MakeItem(pizza)));
}

class RecordingVip : public engine::Behaviour, public IVipOrderListener {
public:
    int takes = 0, full = 0;
    void OnItemTake() override { ++takes; }
    void OnCapacityFull() override { ++full; }
};

TEST_F(StorageKindTest, AVipRequestCompletesOnceEvenWhenTheLastTwoLandTogether) {
    auto* request = Started<VipInputStorage>(pizza, 0);
    auto* vip = GameObject::Create("vip")->AddComponent<RecordingVip>();
    // The storage was created with capacity 0; the 3 given here is what lets three items in and
    // turns the fourth away.
    request->Init(3, vip);
    const int values[] = {2, 3, 4};
    ResourceItem* first = MakeItem(dough);  // any kind is accepted
    first->value = values[0];
    ASSERT_TRUE(Add(*request, first));
    Frame(2);
    // No frame runs between these two adds, so they land together. Completing on each landing
    // would then report the request twice, which the full count of 1 rules out.
    for (int i = 1; i < 3; ++i) {
        ResourceItem* item = MakeItem(pizza);
        item->value = values[i];
        ASSERT_TRUE(Add(*request, item));
    }
    EXPECT_EQ(request->currentState, Storage::State::Full);
    EXPECT_FALSE(Add(*request, MakeItem(pizza)));
    Frame(30);
    // Three takes but one completion: the values add up to 2 + 3 + 4 = 9, and the open amount
    // falls from 3 to 0.
    EXPECT_EQ(vip->takes, 3);
    EXPECT_EQ(vip->full, 1);
    EXPECT_EQ(request->currentValue, 9);
    EXPECT_EQ(request->GetRequestAmount(), 0);
    EXPECT_EQ(request->items.size(), 3u);
    request->ResetStorage();
    EXPECT_EQ(request->currentItemAmount, 0);
    EXPECT_EQ(request->currentValue, 0);
    EXPECT_TRUE(request->items.empty());
}

TEST_F(StorageKindTest, AVipRequestResetWhileItsLastPizzaFliesIsNotCompleted) {
    auto* request = Started<VipInputStorage>(pizza, 0);
    auto* vip = GameObject::Create("vip")->AddComponent<RecordingVip>();
    request->Init(2, vip);
    ASSERT_TRUE(Add(*request, MakeItem(pizza)));
    Frame(2);
    ResourceItem* last = MakeItem(pizza);
    // A Ref turns false once its object is destroyed, so it can still be asked when the raw
    // pointer is no longer usable.
    Ref<ResourceItem> flying(last);
    ASSERT_TRUE(Add(*request, last));
    request->ResetStorage();
    // Asking for just 1 makes the check strict: if the old pizza still landed, it alone would
    // complete this new request.
    request->Init(1, vip);
    Frame(30);
    EXPECT_EQ(vip->full, 0);
    EXPECT_EQ(vip->takes, 1);  // only the pizza that landed before the reset
    EXPECT_TRUE(request->items.empty());
    EXPECT_FALSE(flying);  // it went with the request it was given to
    // The next request completes with its own pizza.
    ASSERT_TRUE(Add(*request, MakeItem(pizza)));
    Frame(30);
    EXPECT_EQ(vip->full, 1);
}

TEST_F(StorageKindTest, TheMotorbikeStorageEmptiesWithoutDestroying) {
    auto* motor = Started<MotorPlayerStorage>(pizza, 3);
    ResourceItem* item = MakeItem(pizza);
    Ref<ResourceItem> ref(item);
    Add(*motor, item);
    Frame(30);
    // Read before the removal, to show that the item stays in place as well as alive. The two
    // frames after the removal give a delayed destroy time to show.
    const Vector3 at = item->transform()->position();
    motor->RemoveAllItems();
    Frame(2);
    EXPECT_TRUE(ref);
    EXPECT_EQ(item->transform()->position(), at);
    EXPECT_TRUE(motor->items.empty());
    EXPECT_EQ(motor->currentState, Storage::State::Empty);
}

TEST_F(StorageKindTest, ATrashedItemIsGoneAfterThreeSecondsAndOffTheList) {
    auto* trash = Started<TrashStorage>(pizza, 5);
    ResourceItem* item = MakeItem(pizza);
    Ref<ResourceItem> ref(item);
    Add(*trash, item);
    Frame(30);
    // Landed and still listed. Destroying the item later must also reset the list, slot index and
    // state, or the storage would keep a dead entry.
    EXPECT_EQ(trash->items.size(), 1u);
    Frame(155);  // past 3 s
    EXPECT_FALSE(ref);
    EXPECT_TRUE(trash->items.empty());
    EXPECT_EQ(trash->lastSlotIndex, 0);
    EXPECT_EQ(trash->currentState, Storage::State::Empty);
}

}  // namespace
}  // namespace carrying_testing

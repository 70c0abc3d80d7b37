/*
 * Checks the behaviour that storages share: how adds fly and land, how the state counts what is
 * held, how items are taken or cleared, and how the trigger area, tutorial counter and editor
 * panel react. Tests build a storage with Started, then either Fill it, which lands everything, or
 * call Add and step frames to look at a flight midway. Recorded events go into one journal, so a
 * comparison proves their order as well as their number. Many checks turn on whether an item still
 * in flight already counts.
 */
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/VipInputStorage.h"
#include "tests/game/carrying/CarryingTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace carrying_testing {
namespace {

using engine::Ref;

class StorageTest : public CarryingTest {
protected:
    Journal journal;

    // A started storage (its start hook has run).
    template <typename T = Storage>
    T* Started(int capacity, int slotCount = 1, const std::shared_ptr<Currency>& kind = nullptr) {
        T* s = MakeStorage<T>("storage", kind ? kind : pizza, capacity, slotCount);
        Frame();
        return s;
    }
    // Call this before adding, since the handlers see only events raised after they are attached.
    void Record(Storage& s) {
        s.inAirItemAdded.Attach(
            [this](ResourceItem* item) { journal.push_back("in air " + item->gameObject()->name()); });
        s.onAddItem.Attach([this](ResourceItem* item) { journal.push_back("added " + item->gameObject()->name()); });
        s.onTakeItem.Attach([this](ResourceItem* item) { journal.push_back("taken " + item->gameObject()->name()); });
    }
    // Adds and lands `n` items.
    std::vector<ResourceItem*> Fill(Storage& s, int n, float duration = 0.1f) {
        std::vector<ResourceItem*> added;
        for (int i = 0; i < n; ++i) {
            added.push_back(MakeItem(s.currency, "item" + std::to_string(i)));
            // n must fit the capacity, as a refused add fails the test. No frame runs between the
            // adds, so the first landing finds the others still in flight.
            EXPECT_TRUE(Add(s, added.back(), duration));
        }
        // The cast drops any partial frame of the flight time; the 3 spare frames make sure the
        // last item has landed.
        Frame(static_cast<int>(duration / kFrame) + 3);
        return added;
    }
};

TEST_F(StorageTest, StateCountsItemsInFlight) {
    Storage* s = Started(3);
    EXPECT_EQ(s->currentState, Storage::State::Empty);
    EXPECT_FALSE(s->isFull);
    Fill(*s, 2);
    // Two stored plus one in flight make 3 of 3, so the storage is Full before the third lands.
    // After one take, 1 + 1 leaves it Idle.
    EXPECT_TRUE(Add(*s, MakeItem(pizza), 1.0f));
    EXPECT_EQ(s->currentState, Storage::State::Full);
    EXPECT_TRUE(s->IsFull());
    EXPECT_TRUE(s->isFull);
    EXPECT_FALSE(s->CanAddItem());
    EXPECT_NE(s->TakeLastItem(), nullptr);
    EXPECT_EQ(s->currentState, Storage::State::Idle);
    EXPECT_NE(s->TakeLastItem(), nullptr);

    // With nothing stored and 2 of 2 in flight, the isFull field is already true while the state
    // stays Empty and IsFull() is false. CanAddItem follows the latter two here, so field and
    // method are not interchangeable.
    Storage* pair = Started(2);
    EXPECT_TRUE(Add(*pair, MakeItem(pizza), 1.0f));
    EXPECT_TRUE(Add(*pair, MakeItem(pizza), 1.0f));
    EXPECT_EQ(pair->currentState, Storage::State::Empty);
    EXPECT_FALSE(pair->IsFull());
    EXPECT_TRUE(pair->isFull);
    EXPECT_TRUE(pair->CanAddItem());
    EXPECT_TRUE(Add(*pair, MakeItem(pizza), 1.0f));  // drops are still accepted

    // Each flag blocks adding on its own; a new storage per round keeps them from building up.
    for (bool Storage::*flag : {&Storage::isDisabled, &Storage::isDisabled2, &Storage::isDisabled3}) {
        Storage* off = Started(5);
        off->*flag = true;
        EXPECT_FALSE(off->CanAddItem());
    }
}

TEST_F(StorageTest, WithoutSlotsOneDefaultSlotAtTheOrigin) {
    Storage* s = Started(3, 0);
    ASSERT_EQ(s->slots.size(), 1u);
    EXPECT_EQ(s->slots[0]->gameObject()->name(), "DefaultSlot");
    EXPECT_EQ(s->slots[0]->parent(), s->transform());
    EXPECT_EQ(s->slots[0]->localPosition(), Vector3::zero);
}

TEST_F(StorageTest, AFullStorageLeavesTheItemWithTheCaller) {
    Storage* s = Started(1);
    Fill(*s, 1);
    ResourceItem* item = MakeItem(pizza, "late");
    item->transform()->SetPosition(Vector3(7, 0, 0));
    EXPECT_FALSE(Add(*s, item));
    Frame(30);
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_EQ(item->transform()->position(), Vector3(7, 0, 0));
    EXPECT_EQ(s->items.size(), 1u);
    EXPECT_EQ(s->inAirItemCount(), 0);
}

TEST_F(StorageTest, InterleavedAddsCountEachItemInFlightUntilItLands) {
    Storage* s = Started(5);
    Record(*s);
    // The slow flight starts first but lands last, as 10 frames outlast 0.1 s but not 0.5 s.
    // In-air events follow the order of adding, added events the order of landing.
    Add(*s, MakeItem(pizza, "slow"), 0.5f);
    Add(*s, MakeItem(pizza, "fast"), 0.1f);
    EXPECT_EQ(s->inAirItemCount(), 2);
    Frame(10);
    EXPECT_EQ(s->inAirItemCount(), 1);
    EXPECT_EQ(s->items.size(), 1u);
    Frame(30);
    EXPECT_EQ(s->inAirItemCount(), 0);
    EXPECT_EQ(journal, (Journal{"in air slow", "in air fast", "added fast", "added slow"}));
    EXPECT_EQ(s->lastSlotIndex, 2);
}

TEST_F(StorageTest, ProduceMethodsFlyToTheirTargets) {
    struct Case {
        ProduceMethod method;
        float midHeightAtLeast;  // half-way up, over a target at height 0
        Vector3 endEuler;
    };
    const std::vector<Case> cases = {{ProduceMethod::InPlace, 0.0f, Vector3::zero},
                                     {ProduceMethod::JumpOut, 1.9f, Vector3::zero},
                                     {ProduceMethod::LocalMove, 0.0f, Vector3::zero},
                                     {ProduceMethod::Custom, 0.9f, Vector3(0, 0, 270)}};
    for (const Case& c : cases) {
        Storage* s = Started(3, 2);
        s->produceMethod = c.method;
        ResourceItem* item = MakeItem(pizza);
        // Starts off target in both position and rotation, so the values checked at the end are
        // the flight's work.
        item->transform()->SetPosition(Vector3(0, 0, 4));
        item->transform()->SetEulerAngles(Vector3(0, 90, 0));
        Add(*s, item, 0.5f);
        Frame(15);
        engine::Transform* t = item->transform();
        EXPECT_GE(t->localPosition().y, c.midHeightAtLeast) << static_cast<int>(c.method);
        // An in-place item is at the slot from the start and grows there, so midway its position
        // is final but its scale is still below 1.
        if (c.method == ProduceMethod::InPlace) {
            EXPECT_EQ(t->localPosition(), Vector3::zero);
            EXPECT_LT(t->localScale().x, 1.0f);
        }
        if (c.method == ProduceMethod::Custom) {
            const float z = t->localEulerAngles().z;  // the short way: through 315, not 135
            EXPECT_GT(z, 300.0f) << z;
        }
        Frame(20);
        EXPECT_EQ(s->items.size(), 1u);
        EXPECT_EQ(t->parent(), s->slots[0].Get());
        EXPECT_EQ(t->localPosition(), Vector3::zero);
        EXPECT_EQ(t->localScale(), Vector3::one);
        const engine::Quaternion expected =
            engine::Quaternion::Euler(c.method == ProduceMethod::InPlace ? Vector3::zero : c.endEuler);
        // A quaternion and its negative are the same rotation, so a dot product near 1 or -1 means
        // a match, hence the absolute value.
        EXPECT_GT(std::abs(engine::Quaternion::Dot(t->localRotation(), expected)), 0.9999f)
            << static_cast<int>(c.method);
    }
}

TEST_F(StorageTest, ASingleSlotTowerStopsGrowingAtItsLimitAndHidesTheBakedLook) {
    Storage* s = Started(10);
    s->disappearLimit = 3;
    std::vector<ResourceItem*> items;
    for (int i = 0; i < 6; ++i) {
        ResourceItem* item = MakeItem(pizza);
        item->bakedFolder = GameObject::Create("baked", item->transform());
        items.push_back(item);
        Add(*s, item, 0.1f);
        Frame(10);
    }
    // Each item adds 0.1 of height up to the limit of 3: item 2 sits at 0.2, item 3 at 0.3, and
    // items 4 and 5 share that 0.3. The baked look is hidden from item 3 on.
    const float heights[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.3f, 0.3f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(items[static_cast<size_t>(i)]->transform()->localPosition().y, heights[i], 1e-5f) << i;
        EXPECT_EQ(items[static_cast<size_t>(i)]->bakedFolder->activeSelf(), i < 3) << i;
    }
    EXPECT_EQ(s->TakeLastItem(), items[5]);
    // The take must undo the hiding, or the item would leave the storage without its baked look.
    EXPECT_TRUE(items[5]->bakedFolder->activeSelf());
}

TEST_F(StorageTest, AStoppedAddLandsAtOnceCountedOnce) {
    auto* base = Started<InputStorage>(3);
    auto* courier = Started<CourierInputStorage>(3);
    auto* vip = Started<VipInputStorage>(3);
    int baseAdds = 0;
    base->onAddItem.Attach([&](ResourceItem*) { ++baseAdds; });
    struct Vip : engine::Behaviour, IVipOrderListener {
        int takes = 0;
        void OnItemTake() override { ++takes; }
        void OnCapacityFull() override {}
    };
    auto* brain = GameObject::Create("vip")->AddComponent<Vip>();
    vip->Init(3, brain);
    for (Storage* s : std::vector<Storage*>{base, courier, vip}) {
        // Started directly rather than through Add, to keep a handle that can be stopped while the
        // 1 s flight is under way.
        engine::Coroutine add = starter->StartCoroutine(s->AddItem(MakeItem(pizza), 1.0f));
        Frame(5);
        // Two ways to break off a flight: stopping the coroutine, or switching off the object that
        // runs it. Either must land the item at once, or it would stay counted in the air.
        if (s == courier)
            starter->StopCoroutine(add);
        else
            starter->gameObject()->SetActive(false);
        EXPECT_EQ(s->items.size(), 1u);
        EXPECT_EQ(s->inAirItemCount(), 0);
        starter->gameObject()->SetActive(true);
    }
    // Runs past the full second of flight, so a leftover of the add would show up as a second item
    // or event.
    Frame(80);
    EXPECT_EQ(base->items.size(), 1u);
    EXPECT_EQ(baseAdds, 1);
    EXPECT_EQ(courier->items.size(), 1u);
    EXPECT_EQ(vip->items.size(), 1u);
    EXPECT_EQ(brain->takes, 1);

    // A storage on its way out lists nothing.
    Storage* leaving = Started(3);
    Ref<Storage> gone(leaving);
    engine::Coroutine add = starter->StartCoroutine(leaving->AddItem(MakeItem(pizza), 1.0f));
    engine::Object::Destroy(leaving->gameObject());
    Frame();
    EXPECT_FALSE(gone);
    // Stopping an add lands its item, but here the storage is already destroyed. No check follows;
    // the test is that the stop gets through.
    starter->StopCoroutine(add);
    Frame(5);
}

class FakeMachine : public engine::Behaviour, public IMachine {
public:
    int index = 4;
    int slotIndex() const override { return index; }
    void SetSlotIndex(int value) override { index = value; }
};

TEST_F(StorageTest, TakesComeNewestFirstAndKeepTheListConsistent) {
    Storage* s = Started(5);
    Record(*s);
    auto items = Fill(*s, 3);
    journal.clear();
    EXPECT_EQ(s->TakeLastItem(), items[2]);
    EXPECT_EQ(items[2]->transform()->parent(), nullptr);
    EXPECT_EQ(s->TakeFirstItem(), items[0]);
    // Three items put the slot index at 3 and two takes bring it to 1; the remaining item moves
    // down to the bottom place.
    EXPECT_EQ(s->lastSlotIndex, 1);
    EXPECT_NEAR(items[1]->transform()->localPosition().y, 0.0f, 1e-5f);  // closed the gap
    EXPECT_EQ(journal, (Journal{"taken item2", "taken item0"}));

    GameObject* hand = GameObject::Create("hand");
    // The transfer moves the item under the hand but keeps it listed, so a take must still follow
    // to release it.
    s->TransferItem(*hand->transform());
    EXPECT_EQ(items[1]->transform()->parent(), hand->transform());
    EXPECT_EQ(s->items.size(), 1u);
    EXPECT_EQ(s->PeekLastItem(), items[1]);

    EXPECT_EQ(s->TakeLastItem(), items[1]);
    EXPECT_EQ(s->TakeLastItem(), nullptr);
    EXPECT_EQ(s->TakeFirstItem(), nullptr);
    EXPECT_EQ(s->PeekLastItem(), nullptr);
    // The one error comes from peeking at an empty storage; the earlier peek that found an item
    // logged none.
    EXPECT_EQ(log.Count("PeekLastItem", engine::LogLevel::Error), 1);
    EXPECT_EQ(s->currentState, Storage::State::Empty);

    Storage* machineInput = Started(5);
    machineInput->isMachine = true;
    machineInput->isMachineOutput = true;
    auto* machine = GameObject::Create("machine")->AddComponent<FakeMachine>();
    machineInput->machine = machine;
    auto kept = Fill(*machineInput, 1);
    // For a machine's output the taken item keeps its slot as parent, and the machine's own index
    // goes down from 4 to 3.
    EXPECT_EQ(machineInput->TakeLastItem(), kept[0]);
    EXPECT_EQ(kept[0]->transform()->parent(), machineInput->slots[0].Get());
    EXPECT_EQ(machine->index, 3);
}

TEST_F(StorageTest, RemovingDestroysAndClearingPoolsWithoutAnEvent) {
    // Builds items that carry pizza but have dough as their default, so the reset on the way back
    // to the pool is visible.
    engine::Prefab templ{"dough", [this](engine::Transform* parent) {
                             GameObject* go = GameObject::Create("dough", parent);
                             auto* item = go->AddComponent<ResourceItem>();
                             item->currency = pizza;
                             item->isPizza = true;
                             item->defaultCurrency = dough;
                             return go;
                         }};
    GameObject* poolObject = GameObject::Create("ZObjectPool");
    // Kept inactive until initObjects is filled, so that activation finds the template already
    // listed.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ZorvStudio::ZObjectPool>();
    pool->initObjects.push_back({templ, 0});
    poolObject->SetActive(true);

    Storage* s = Started(5);
    int removed = 0;
    s->onRemoveAllItems.Attach([&] { ++removed; });
    auto items = Fill(*s, 2);
    Ref<ResourceItem> a(items[0]), b(items[1]);
    s->characters.emplace_back(player);
    s->RemoveAllItems();
    EXPECT_TRUE(s->items.empty());
    EXPECT_TRUE(s->characters.empty());
    EXPECT_EQ(removed, 1);
    // Gives the destroy a frame to take effect. From here the pointers in items are dead and only
    // the Refs may be asked.
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    GameObject* pooled = pool->CreateObject(templ);
    auto* fromPool = pooled->GetComponent<ResourceItem>();
    // One pooled and one ordinary item together: clearing has to decide for each, handing the
    // first back and destroying the second.
    ResourceItem* loose = MakeItem(pizza, "loose");
    Ref<ResourceItem> looseRef(loose);
    Add(*s, fromPool, 0.05f);
    Add(*s, loose, 0.05f);
    Frame(8);
    ASSERT_EQ(s->items.size(), 2u);
    s->ClearStorageWithPool();
    EXPECT_TRUE(s->items.empty());
    EXPECT_EQ(s->lastSlotIndex, 0);
    EXPECT_EQ(s->currentState, Storage::State::Empty);
    EXPECT_EQ(fromPool->currency, dough);  // reset before going back
    EXPECT_EQ(removed, 1);
    Frame(2);
    EXPECT_EQ(pool->freeCount(templ), 1);
    EXPECT_FALSE(looseRef);  // not the pool's: destroyed, not left behind
}

TEST_F(StorageTest, MaxSignShowsOnceAtTheNewestItemForItsDuration) {
    Storage* s = Started(2);
    GameObject* sign = GameObject::Create("max");
    sign->SetActive(false);
    s->maxObject = sign;
    Fill(*s, 2);
    EXPECT_FALSE(sign->activeSelf());  // not without useMax

    Storage* shown = Started(2);
    // The flag has to be on before the fill, because the first landing is what brings the sign up.
    shown->useMax = true;
    shown->maxObject = sign;
    auto items = Fill(*shown, 2, 0.05f);
    EXPECT_TRUE(sign->activeSelf());
    // Full (one stored, one in flight) as the first landed: the sign stands over that one.
    EXPECT_EQ(sign->transform()->position(), items[0]->transform()->position() + Vector3(0, 1, 0));
    Frame(10);
    shown->OnTriggerEnter(ColliderOf(*MakeCharacter("w", CharacterType::AI, kWorkerLayer)));  // would check again
    Frame(26);  // 0.6 s after it showed: not restarted by the check
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(shown->isMaxShowing());
}

TEST_F(StorageTest, TutorialCounterCallsTheOnboardingStepOfItsIndex) {
    auto* onboarding = GameObject::Create("onboarding")->AddComponent<RecordingOnboarding>();
    CarryingSeams::Current()->onboarding = onboarding;
    const std::vector<std::tuple<int, bool, std::string>> cases = {{0, true, "OnCafeTutorialPizzaTakeDone"},
                                                                   {1, true, "OnCafePartyPizzaTakeDone"},
                                                                   {2, true, "StartHrUpgradeTutorial"},
                                                                   {0, false, "OnDeskTakeDone"},
                                                                   {1, false, ""},
                                                                   {2, false, "OnPartyTakeDone"}};
    for (const auto& [index, take, expected] : cases) {
        Storage* s = Started(5);
        onboarding->steps.clear();
        // Two steps are needed. The call before StartTutorial must not count, or the first real
        // step would already finish the tutorial.
        s->tutorialStackAmount = 2;
        s->OnTutorialItemTake();  // not armed
        s->StartTutorial(index);
        auto step = [&] { take ? s->OnTutorialItemTake() : s->OnTutorialItemAdd(); };
        step();
        EXPECT_TRUE(onboarding->steps.empty());
        step();
        EXPECT_EQ(onboarding->steps, expected.empty() ? Journal{} : Journal{expected}) << index << take;
        EXPECT_FALSE(s->hasTutorial());
        // Reaching the amount disarms the counter, even for index 1 on the add side, which calls
        // no onboarding step, so a third call changes nothing.
        step();
        EXPECT_EQ(onboarding->steps.size(), expected.empty() ? 0u : 1u);
    }
}

TEST_F(StorageTest, TriggerListsWorkersAndThePlayer) {
    Storage* s = Started(5);
    int noCurrency = 0, exits = 0;
    s->onHaveNoCurrency.Attach([&] { ++noCurrency; });
    s->onExit.Attach([&] { ++exits; });
    FakeCharacter* worker = MakeCharacter("worker", CharacterType::AI, kWorkerLayer);
    s->OnTriggerEnter(ColliderOf(*worker));
    // A repeated enter must not list the worker twice, or a single exit would leave a stale entry.
    s->OnTriggerEnter(ColliderOf(*worker));
    EXPECT_EQ(s->characters.size(), 1u);
    EXPECT_FALSE(s->hasPlayer);

    s->OnTriggerEnter(ColliderOf(*player));
    EXPECT_EQ(s->characters.size(), 2u);
    EXPECT_TRUE(s->hasPlayer);
    EXPECT_EQ(noCurrency, 1);  // its stack carries no pizza
    // The stack is checked on entry, so the player has to leave and come back for the new pizza to
    // count.
    s->OnTriggerExit(ColliderOf(*player));
    player->stack->allResItems.emplace_back(MakeItem(pizza));  // now it carries one
    s->OnTriggerEnter(ColliderOf(*player));
    EXPECT_EQ(noCurrency, 1);

    // When the player leaves, the worker who stays is cleared once; zeroing first keeps earlier
    // calls out of the count.
    worker->firedClears = 0;
    s->OnTriggerExit(ColliderOf(*player));
    EXPECT_FALSE(s->hasPlayer);
    EXPECT_EQ(s->characters.size(), 1u);
    EXPECT_EQ(worker->firedClears, 1);
    EXPECT_EQ(exits, 2);
    s->OnTriggerExit(ColliderOf(*worker));
    EXPECT_TRUE(s->characters.empty());
}

TEST_F(StorageTest, EditorPanelShowsAndSetsTheCapacityOnlyForEditorStorages) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    auto* panel = GameObject::Create("panel")->AddComponent<game_testing::FakeEditorPanel>();
    panel->desk = panel->playerStack = GameObject::Create("desk")->AddComponent<ZorvStudio::RangeInputField>();
    panel->desk->sliderMaxValue = 100.0f;
    Storage* plain = Started(4);
    plain->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->desk->Value(), 0.0f);
    Storage* desk = Started(4);
    // The data type alone separates the two storages: both hold a capacity of 4, but only this one
    // writes it to the panel and later takes the 9 back.
    desk->dataType = DataType::Editor;
    desk->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->desk->Value(), 4.0f);
    panel->desk->SetInitialValue(9.0f);
    desk->GetEditorPanelValues(*panel);
    plain->GetEditorPanelValues(*panel);
    EXPECT_EQ(desk->capacity, 9);
    EXPECT_EQ(plain->capacity, 4);
}

}  // namespace
}  // namespace carrying_testing

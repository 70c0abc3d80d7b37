// Café tables: pizzas handed to seated customers one at a time, the group's money pooled on one
// seat and launched as pickups at the player's income factor.
#include <algorithm>

#include "engine/core/Random.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/state/remote/RemoteConfigData.h"

#include "CafeTestSupport.h"
#include "game/characters/ICafeSeats.h"
#include "game/characters/IPlate.h"

namespace building_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::PointRandomizer;
using ZorvStudio::ArcadeIdleSystem::SimpleItem;

// The seated customer as the table sees it: eats when told, records what it was told.
class FakeCustomer : public engine::Behaviour, public IRoomCustomer {
public:
    bool vip = false;
    // One entry per pizza landed, holding the value the plate reported, which is already doubled
    // for a VIP.
    std::vector<int> eaten;
    int done = 0;
    int drinks = 0;
    // While set, finishing the meal launches this plate's money. Tests that want to read the
    // pooled values clear it, and PizzaEatDone then just counts.
    engine::Ref<Plate> plate;
    // Records the value and does not finish the meal; tests end it themselves through Finish.
    void StartEatingRoutine(int value) override { eaten.push_back(value); }
    void PizzaEatDone() override {
        ++done;
        if (Plate* p = plate.Get()) {
            p->hasCustomer = false;
            p->readyToLaunch = false;
            // The launch is delayed, so the plate's values can still be read right after the group
            // check and are emptied when the money flies.
            p->SpawnMoneyWithDelay();
        }
    }
    void DrinkRemove() override { ++drinks; }
    bool isVip() const override { return vip; }
};

class FakeSeats : public engine::Behaviour, public ICafeSeats {
public:
    // Kept in the order offered, so a test can compare it with the order of the desk's plates.
    std::vector<IPlate*> offered;
    void AddAvailablePlate(IPlate& plate) override { offered.push_back(&plate); }
};

// "café table": a desk with a pizza input of capacity 6, three plates in one chair group, two
// point randomizers, seated customers (the third a VIP), an income of 1.5, the pickup pool.
class CafeTableTest : public BuildingTest {
protected:
    CustomerDesk* desk = nullptr;
    InputStorage* input = nullptr;
    ChairGroup* group = nullptr;
    FakeSeats* seats = nullptr;
    std::vector<Plate*> plates;
    std::vector<FakeCustomer*> customers;
    std::vector<PointRandomizer*> areas;
    ZorvStudio::MyPooling* pool = nullptr;
    std::shared_ptr<engine::Material> paper = std::make_shared<engine::Material>("paper");
    std::shared_ptr<engine::Material> gold = std::make_shared<engine::Material>("gold");
    // A default member initialiser, run in declaration order: paper and gold must stay declared
    // above it, because the template copies their pointers.
    engine::Prefab pickupTemplate = PickupTemplate(money, paper, gold);

    void SetUp() override {
        MakeWallet();
        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        // The level wakes after playerRefs and cafeCustomerManager are set, so whoever looks them
        // up on waking finds the income hub and the fake seats.
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<Managers::Level>();
        level->playerRefs = levelObject->AddComponent<IncomeHub>();
        seats = levelObject->AddComponent<FakeSeats>();
        level->cafeCustomerManager = seats;
        levelObject->SetActive(true);
        Managers::LevelManager::Instance();

        engine::GameObject* poolObject = engine::GameObject::Create("MyPooling");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ZorvStudio::MyPooling>();
        // Registered under the currency's id, with a template that makes pickups of that same
        // currency.
        pool->poolItems.push_back({money->id, pickupTemplate, 4, 0, {}});
        poolObject->SetActive(true);

        engine::GameObject* table = engine::GameObject::Create("Table");
        table->SetActive(false);
        desk = table->AddComponent<CustomerDesk>();
        input = engine::GameObject::Create("Input", table->transform())->AddComponent<InputStorage>();
        input->capacity = 6;
        desk->inputStorage = input;
        group = table->AddComponent<ChairGroup>();
        for (int k = 0; k < 2; ++k) {
            engine::GameObject* go = engine::GameObject::Create("Area " + std::to_string(k));
            // Centres at x = 10 and x = 20 with a range of 1 give landing zones that cannot
            // overlap, so a pickup's position tells which randomizer it was sent to.
            go->transform()->SetPosition({10.0f * (k + 1), 0, 0});
            auto* area = go->AddComponent<PointRandomizer>();
            area->rangeX = area->rangeZ = 1.0f;
            areas.push_back(area);
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* seat = engine::GameObject::Create("Seat " + std::to_string(i), table->transform());
            seat->transform()->SetPosition({static_cast<float>(i), 1, 0});
            Plate* plate = seat->AddComponent<Plate>();
            // The seat doubles as the plate's anchor, so a pizza that has landed sits at local
            // position zero of the seat.
            plate->plateTransform = seat->transform();
            plate->chairGroup = group;
            for (PointRandomizer* a : areas) plate->pointRandomizers.emplace_back(a);
            FakeCustomer* customer = seat->AddComponent<FakeCustomer>();
            // Seat 2 alone is a VIP; tests choose it when they need the doubled value or the gold
            // look.
            customer->vip = i == 2;
            customer->plate = plate;
            plates.push_back(plate);
            customers.push_back(customer);
            // Desk and group hold separate lists of the same plates. Tests shorten the group's
            // list to change who pools, while the desk still knows all three seats.
            desk->plates.emplace_back(plate);
            group->plates.emplace_back(plate);
        }
        table->SetActive(true);
        // This leaves the seats unoffered; a test that wants them offered calls AddAvailablePlates
        // itself.
        desk->InitPartyPlates();
        Step();
    }

    // Occupies a seat with a customer who wants the given number of pizzas. The amount outlives
    // Finish, and the group later uses it to choose the seat that collects the money.
    void Seat(int i, int amount) {
        plates[i]->hasCustomer = true;
        plates[i]->amount = amount;
        plates[i]->SetRoomCustomer(customers[i]);
    }
    ResourceItem* Pizza(int value) {
        engine::GameObject* go = engine::GameObject::Create("Pizza");
        auto* item = go->AddComponent<ResourceItem>();
        item->value = value;
        item->isPizza = true;
        // The item is put straight into the list, so CheckState has to be called afterwards for
        // the storage to take note of it.
        input->items.emplace_back(item);
        input->CheckState();
        return item;
    }
    // Puts a seat in the state it has after the meal. It does not run the group check, so a test
    // can finish several seats and choose when CheckIsEveryoneFull looks at them.
    void Finish(int i, std::vector<int> values) {
        plates[i]->values = std::move(values);
        plates[i]->readyToLaunch = true;
        plates[i]->hasCustomer = false;
    }
    std::vector<SimpleItem*> ActivePickups() {
        std::vector<SimpleItem*> found;
        // The search can also turn up pooled copies; an active object with a positive value marks
        // one that has been launched. The order of the result is not fixed.
        for (SimpleItem* s : engine::FindObjectsOfType<SimpleItem>())
            if (s->gameObject()->activeInHierarchy() && s->value > 0) found.push_back(s);
        return found;
    }
};

TEST_F(CafeTableTest, OnePizzaGoesToTheFirstWaitingSeatByAJumpAndIsEatenOnLanding) {
    Seat(1, 1);
    Seat(2, 1);
    int splits = 0;
    desk->onSplit.Attach([&] { ++splits; });
    ResourceItem* pizza = Pizza(3);
    // Asked for by seat 2, yet the pizza goes to seat 1: the desk serves waiting seats in order,
    // and seat 0 has no customer.
    plates[2]->FillPlate();
    EXPECT_EQ(splits, 1);
    EXPECT_TRUE(plates[1]->hasItem);
    EXPECT_FALSE(plates[2]->hasItem);
    EXPECT_EQ(desk->index(), 0);
    // The pizza becomes the seat's child at once, while still in the air, so its local height
    // measures the jump above the plate.
    EXPECT_EQ(pizza->transform()->parent(), plates[1]->transform());
    Step(17);  // 0.28 s: still in the air
    EXPECT_TRUE(customers[1]->eaten.empty());
    EXPECT_GT(pizza->transform()->localPosition().y, 0.01f);
    // 17 + 2 = 19 frames, about 0.32 s: eating starts on landing, not when the pizza is handed
    // over.
    Step(2);
    EXPECT_EQ(customers[1]->eaten, std::vector<int>{3});
    EXPECT_NEAR(pizza->transform()->localPosition().magnitude(), 0.0f, 1e-4f);

    // The VIP waits with an empty input; a pizza arriving later reaches it, at double value.
    desk->TryToSplit();
    EXPECT_FALSE(plates[2]->hasItem);
    Pizza(4);
    desk->TryToSplit();
    Step(20);
    // The VIP doubles the pizza's value: 2 × 4 = 8.
    EXPECT_EQ(customers[2]->eaten, std::vector<int>{8});
    // One split for each pizza; the attempt with the empty input raised no event.
    EXPECT_EQ(splits, 2);
}

TEST_F(CafeTableTest, DestroyPizzaShrinksItAndHandsItBack) {
    Seat(0, 1);
    ResourceItem* pizza = Pizza(2);
    desk->TryToSplit();
    Step(20);
    plates[0]->DestroyPizza();
    // The seat is free at once, while the old pizza is still shrinking.
    EXPECT_FALSE(plates[0]->hasItem);
    Step(15);
    EXPECT_GT(pizza->transform()->localScale().x, 0.01f);
    Step(16);
    // Fails only if the pizza is both active and still visibly large after 31 frames, so switching
    // it off or shrinking it away are equally accepted.
    EXPECT_FALSE(pizza && pizza->gameObject()->activeSelf() && pizza->transform()->localScale().x > 0.01f);
}

TEST_F(CafeTableTest, OnlyOrdinaryTablesOfferTheirSeats) {
    EXPECT_TRUE(seats->offered.empty());
    for (Plate* p : plates) EXPECT_EQ(p->customerDesk.Get(), desk);
    desk->AddAvailablePlates();
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(seats->offered.size(), 3u);
    EXPECT_EQ(seats->offered[0], static_cast<IPlate*>(plates[0]));
}

TEST_F(CafeTableTest, TheGroupPoolsOnTheLargestSeatOnceEveryoneIsReady) {
    // Removes seat 2 from the group; unoccupied and not ready, it would hold the others back.
    group->plates.pop_back();
    Seat(0, 3);
    Seat(1, 2);
    int full = 0;
    group->onEveryoneFull.Attach([&] { ++full; });
    Finish(0, {1, 2, 3});
    group->CheckIsEveryoneFull();
    EXPECT_EQ(full, 0);  // seat 1 still eats
    Finish(1, {4, 5});
    group->CheckIsEveryoneFull();
    // Seat 0 wanted the most pizzas, 3 against 2, so it collects. Values are added position by
    // position: 1 + 4 = 5, 2 + 5 = 7, and 3 has no partner.
    EXPECT_EQ(plates[0]->values, (std::vector<int>{5, 7, 3}));
    EXPECT_TRUE(plates[1]->values.empty());
    EXPECT_EQ(customers[0]->done, 1);
    // Seat 1 gave its money away, but its customer is still told that the meal is over.
    EXPECT_EQ(customers[1]->done, 1);
    EXPECT_EQ(full, 1);
}

TEST_F(CafeTableTest, ReSplittingRoundsThePooledMoneyUpToPieces) {
    group->plates.pop_back();
    group->useMoneyPerValue = true;
    Seat(0, 1);
    Seat(1, 1);
    Finish(0, {3});
    Finish(1, {4});
    customers[0]->plate = nullptr;  // keep the values to read them
    customers[1]->plate = nullptr;
    group->CheckIsEveryoneFull();
    // The pool is 3 + 4 = 7. In pieces of 2 that needs four, since three make just 6, so the group
    // pays 8. Both seats wanted one pizza, and the tie goes to the first.
    EXPECT_EQ(plates[0]->values, (std::vector<int>{2, 2, 2, 2}));

    // perValue below 1 keeps the pooled values as they are.
    Finish(0, {3});
    Finish(1, {4});
    // A piece size of 0 cannot divide the pool, so the single sum 3 + 4 = 7 stays although
    // useMoneyPerValue is still on.
    group->perValue = 0;
    group->CheckIsEveryoneFull();
    EXPECT_EQ(plates[0]->values, (std::vector<int>{7}));
}

TEST_F(CafeTableTest, AnEmptySeatHoldsTheGroupAndALoneSeatPaysAtOnce) {
    Seat(0, 1);
    Finish(0, {2});
    group->CheckIsEveryoneFull();
    // Seats 1 and 2 have had no customer and are not ready, so the whole group waits.
    EXPECT_EQ(customers[0]->done, 0);
    group->plates = {plates[0]};
    group->CheckIsEveryoneFull();
    EXPECT_EQ(customers[0]->done, 1);
}

TEST_F(CafeTableTest, WithNoAmountEachSeatKeepsItsOwnValues) {
    group->plates.pop_back();
    // Seat is not called in this test, so the amounts stay at their default and there is no
    // largest seat to pool on.
    Finish(0, {2});
    Finish(1, {3});
    group->CheckIsEveryoneFull();
    EXPECT_EQ(plates[0]->values, std::vector<int>{2});
    EXPECT_EQ(plates[1]->values, std::vector<int>{3});
}

TEST_F(CafeTableTest, MoneyFliesAfterTheDelayAtTheIncomeFactorOntoTheRandomizers) {
    // A fixed seed makes the random landing points the same on every run.
    engine::Random::InitState(7);
    group->plates = {plates[2]};
    Seat(2, 2);
    // The values are written directly, past the doubling a VIP gets when eating, so just the
    // income factor changes them.
    Finish(2, {3, 5});
    group->CheckIsEveryoneFull();
    Step(107);  // 1.78 s
    EXPECT_EQ(customers[2]->drinks, 0);
    EXPECT_TRUE(ActivePickups().empty());
    // 109 frames, about 1.82 s: the drink goes and the money appears together, between frames 107
    // and 109.
    Step(2);
    EXPECT_EQ(customers[2]->drinks, 1);
    EXPECT_TRUE(plates[2]->values.empty());
    std::vector<SimpleItem*> pickups = ActivePickups();
    ASSERT_EQ(pickups.size(), 2u);
    // Sorting by value restores the order of the values, 3 before 5, which the landing check below
    // relies on.
    std::sort(pickups.begin(), pickups.end(), [](SimpleItem* a, SimpleItem* b) { return a->value < b->value; });
    EXPECT_EQ(pickups[0]->value, 4);  // floor(1.5 × 3)
    EXPECT_EQ(pickups[1]->value, 7);  // floor(1.5 × 5)
    // A pickup cannot be touched in flight; its collider comes back on landing.
    for (SimpleItem* p : pickups) EXPECT_FALSE(p->collider->enabled());
    Step(31);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(pickups[k]->collider->enabled());
        // The values take the randomizers in turn: the first lands within 1 of x = 10, the second
        // within 1 of x = 20.
        EXPECT_LE(std::abs(pickups[k]->transform()->position().x - 10.0f * (k + 1)), 1.0f + 1e-3f);
    }
}

TEST_F(CafeTableTest, AVipsMoneyHasTheGoldLookAndOthersThePlainOne) {
    group->plates = {plates[1], plates[2]};
    Seat(1, 1);
    Seat(2, 1);  // the VIP
    Finish(1, {2});
    Finish(2, {4});
    group->useMoneyPerValue = false;
    plates[1]->amount = 0;  // each seat pays its own
    plates[2]->amount = 0;
    group->CheckIsEveryoneFull();
    Step(110);
    std::vector<SimpleItem*> pickups = ActivePickups();
    ASSERT_EQ(pickups.size(), 2u);
    // The values tell the seats apart: floor(1.5 × 2) = 3 is the ordinary customer's money,
    // floor(1.5 × 4) = 6 the VIP's.
    for (SimpleItem* p : pickups) EXPECT_EQ(p->modelRenderer->sharedMaterial, p->value == 6 ? gold : paper) << p->value;
}

TEST_F(CafeTableTest, WithoutRandomizersTheMoneyLandsWhereItStarts) {
    plates[0]->pointRandomizers.clear();
    plates[0]->values = {2};
    // Called directly, so the money is out at once, without the delay and without a seated
    // customer.
    plates[0]->SpawnMoney();
    std::vector<SimpleItem*> pickups = ActivePickups();
    ASSERT_EQ(pickups.size(), 1u);
    const engine::Vector3 start = pickups[0]->transform()->position();
    // The start is scattered by up to 0.2 around seat 0, which stands at x = 0 and z = 0.
    EXPECT_LE(std::abs(start.x - 0.0f), 0.2f + 1e-4f);
    EXPECT_LE(std::abs(start.z - 0.0f), 0.2f + 1e-4f);
    EXPECT_FALSE(pickups[0]->collider->enabled());
    Step(40);
    // With no randomizer to aim at, the flight ends at its own starting point, and the collider
    // still comes back on.
    EXPECT_NEAR(engine::Vector3::Distance(pickups[0]->transform()->position(), start), 0.0f, 1e-3f);
    EXPECT_TRUE(pickups[0]->collider->enabled());
}

TEST_F(CafeTableTest, ThePartyTableCountsItsPizzasUpToItsCapacity) {
    auto* text = engine::GameObject::Create("Counter")->AddComponent<engine::TextMeshProUGUI>();
    desk->capacityText = text;
    // A fourth plate, on the desk alone, makes the limit 4 seats × 2 pizzas = 8.
    desk->plates.emplace_back(engine::GameObject::Create("Seat 3")->AddComponent<Plate>());
    input->capacity = 8;
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = 2;
    desk->SetPartyRemoteMaxAmount();
    EXPECT_EQ(text->text(), "0/8");
    for (int i = 0; i < 7; ++i) desk->AddSplitAmount();
    EXPECT_EQ(text->text(), "7/8");
    EXPECT_FALSE(input->isDisabled);
    // The eighth pizza reaches the limit and closes the input; resetting the count opens it again.
    desk->AddSplitAmount();
    EXPECT_TRUE(input->isDisabled);
    desk->ResetSplitAmount();
    EXPECT_FALSE(input->isDisabled);
    EXPECT_EQ(text->text(), "0/8");

    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = 0;
    desk->SetPartyRemoteMaxAmount();
    // An amount of 0 counts as one pizza per seat, 4 × 1 = 4, so the table does not end up with a
    // limit of zero.
    EXPECT_EQ(text->text(), "0/4");
    // The configuration is shared beyond this test, so the 0 must not stay in it.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = 2;
}

}  // namespace
}  // namespace building_testing

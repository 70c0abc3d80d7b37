// The goods offers: the gold pizza's tray thrown onto the player's stack, the free pizzas of the
// daily and shake rewards, and the money bag's levels, value and payout.
#include "engine/camera/Camera.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/rewards/offers/MoneyBag.h"
#include "game/rewards/offers/ResourceThrower.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/catalogue/BuildingItem.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

using ZorvStudio::ArcadeIdleSystem::IdleStack;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::RemoteConfigs::MoneyBagData;
using ZorvStudio::RemoteConfigs::RemoteConfigData;

// The prefab is a function-local static, so the pool registration in SetUp and the pairs in
// MakeThrower name the same template. It is built on first use and lives for the whole run.
const engine::Prefab& PizzaTemplate() {
    static const engine::Prefab pizza("GoldPizzaItem", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("GoldPizzaItem", parent);
        go->AddComponent<ResourceItem>();
        return go;
    });
    return pizza;
}

// Gives the goods tests a working player stack, an item pool and a money floater. The results are
// read from the stack's item list and from the money total rather than from the offers alone.
class GoodsTest : public RewardTest {
protected:
    IdleStack* stack = nullptr;
    ZorvStudio::ArcadeIdleSystem::CurrencyFloater* floater = nullptr;

    // The base SetUp has to run first, because the player, the brain and the catalogue used below
    // are not made here.
    void SetUp() override {
        RewardTest::SetUp();
        engine::GameObject* poolObject = engine::GameObject::Create("ObjectPool");
        poolObject->SetActive(false);
        poolObject->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{PizzaTemplate(), 0}});
        poolObject->SetActive(true);

        engine::GameObject* stackObject = engine::GameObject::Create("Stack", player->transform());
        // The object stays inactive until its fields are filled, so whatever runs on activation
        // finds the currency list, the stack point and the group in place.
        stackObject->SetActive(false);
        stack = stackObject->AddComponent<IdleStack>();
        stack->isPlayer = true;
        stack->character = brain->_character.Get();
        // Pizza is the one currency listed, the same one that MakeThrower pairs with the prefab. A
        // test that throws another kind has to add it here too.
        stack->collectibleCurrencies = {catalogue.pizza};
        stack->firstStackTransform = engine::GameObject::Create("StackPoint", stackObject->transform())->transform();
        stack->groupObject = engine::GameObject::Create("StackGroup", stackObject->transform());
        stackObject->SetActive(true);
        // Character and stack point at each other: the stack got its character above, and the
        // character gets its stack once that stack is active.
        brain->_character->SetIdleStack(stack);

        auto* menus = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        floater =
            engine::GameObject::Create("MoneyFloater")->AddComponent<ZorvStudio::ArcadeIdleSystem::CurrencyFloater>();
        floater->currency = catalogue.money;
        // The money tests compare the total directly after the click, with no frame in between, so
        // they depend on this mode. The flight test switches it off again.
        floater->SetMoneySending(true);  // credited at once
        menus->moneyFloater = floater;
    }

    // Slots and pairs are filled before Activate because the pizzas are laid during activation;
    // the tests read resourceItems straight after this returns. A slot count below the configured
    // amount limits how many pizzas there are.
    ResourceThrower* MakeThrower(int slotCount) {
        auto* offer = MakeOffer<ResourceThrower>("gold");
        offer->rewardType = RewardType::GoldPizza;
        for (int i = 0; i < slotCount; ++i)
            offer->slots.emplace_back(
                engine::GameObject::Create("Slot" + std::to_string(i), offer->transform())->transform());
        offer->pairedItems = {{PizzaTemplate(), catalogue.pizza}};
        return Activate(offer);
    }

    // By the free button, which plays no haptic of its own: what plays is the offer's.
    void Claim(RewardItem* offer) {
        Fill(offer);
        Click(Parts(offer).freeButton);
    }

    // The size is cast to int so that it compares with the int counters and literals of the tests
    // without mixing signed and unsigned values.
    int Stacked() const { return static_cast<int>(stack->allResItems.size()); }
};

// ---- gold pizza

TEST_F(GoodsTest, TheGoldPizzaLaysItsPizzasAtStartAndThrowsThemInTurnWhenClaimed) {
    // Forty slots match the default amount of 40, so the 1.5 s of throwing divide into 1.5 / 40 =
    // 0.0375 s for each pizza.
    ResourceThrower* offer = MakeThrower(40);
    EXPECT_EQ(offer->showDelay, 150);
    EXPECT_EQ(offer->fadeDuration, 30);
    ASSERT_EQ(offer->resourceItems.size(), 40u);
    // Items and slots run in opposite directions: item 0 lies on slot 39 and item 39 on slot 0.
    for (size_t i = 0; i < 40; ++i) {
        ResourceItem* item = offer->resourceItems[i].Get();
        EXPECT_EQ(item->value, 10);
        EXPECT_EQ(item->currency, catalogue.pizza);
        EXPECT_EQ(item->transform()->parent(), offer->slots[39 - i].Get()) << "the first item lies on the last slot";
    }
    // The raw pointers record which objects were laid and in what order. Later they are compared
    // by address and not dereferenced, so it does not matter what becomes of the items.
    std::vector<ResourceItem*> first;
    for (const auto& ref : offer->resourceItems) first.push_back(ref.Get());

    // Raising the timer and running seven frames opens the offer without waiting out its showDelay
    // of 150.
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_EQ(offer->resourceItems.size(), 40u) << "opening keeps the pizzas laid at start";
    Claim(offer);
    EXPECT_EQ(Successes(), 1);
    // Half a spacing past each throw: 0.0375 s apart, the first on the next frame.
    const float half = 0.0375f / 2.0f;
    // Sampling halfway between two throws keeps rounding from deciding the count. At 0.01875 s one
    // pizza has arrived, and at 0.05625 s the second, thrown at 0.0375 s, has too.
    engine.Step(half);
    EXPECT_EQ(Stacked(), 1);
    engine.Step(2 * half);
    EXPECT_EQ(Stacked(), 2);
    // These 38 steps bring the clock to 0.01875 + 39 * 0.0375 = 1.48125 s, just past the last
    // throw at 1.4625 s. The offer must still be open then, as its 1.5 s are not over.
    for (int i = 0; i < 38; ++i) engine.Step(2 * half);
    EXPECT_EQ(Stacked(), 40);
    EXPECT_EQ(stack->allResItems.front().Get(), first.front());
    EXPECT_TRUE(offer->isOpen());
    engine.Step(0.04f);  // 1.52 s after the claim
    EXPECT_FALSE(offer->isOpen());
    EXPECT_TRUE(offer->resourceItems.empty());

    // The tray was emptied by the throw, so this opening has to lay pizzas again, unlike the first
    // one, which kept those from the start.
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    ASSERT_EQ(offer->resourceItems.size(), 40u);
    // The thrown pizzas are still on the player's stack, so an old pointer turning up here would
    // mean one item held by the stack and the tray at once.
    EXPECT_EQ(std::count(first.begin(), first.end(), offer->resourceItems[0].Get()), 0) << "new pizzas";
}

// One tray setup and its result: remoteAmount goes into the remote config, slots into the offer,
// and thrown is the count that must reach the stack. The label becomes the test's name suffix.
struct TrayCase {
    const char* label;
    int slots;
    int remoteAmount;
    int thrown;
};

class GoldPizzaTray : public GoodsTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(GoldPizzaTray, ThrowsOnePerSlotAtTheSpacingOfTheWholeAmount) {
    const TrayCase& c = GetParam();
    // The config is changed before the offer is made, since amount and density are checked right
    // after activation, before any opening.
    RemoteConfigData::Configs().rwPizzaAmount = c.remoteAmount;
    ResourceThrower* offer = MakeThrower(c.slots);
    EXPECT_EQ(offer->amount, c.thrown);
    // The density is the time between two throws and follows the configured amount, not the slots.
    // With 30 slots and an amount of 40 it stays 0.0375 s, so the last throw comes at 29 * 0.0375
    // = 1.0875 s. An amount of zero or less counts as 40.
    EXPECT_FLOAT_EQ(offer->density, 1.5f / static_cast<float>(c.remoteAmount > 0 ? c.remoteAmount : 40));
    offer->IncreaseShowTimer();
    Frame(7);
    Claim(offer);
    const float spacing = offer->density;
    // Half a spacing puts the clock after the first throw, and the loop adds one spacing for each
    // further pizza, so the count is read half a spacing after the last one.
    engine.Step(spacing * 0.5f);
    for (int i = 1; i < c.thrown; ++i) engine.Step(spacing);
    EXPECT_EQ(Stacked(), c.thrown);
    // The extra second shows that nothing follows the last slot. This matters most with 30 slots,
    // where ten pizzas of the configured amount have no place.
    Seconds(1.0f);
    EXPECT_EQ(Stacked(), c.thrown);
}

// ThirtySlots is the case where slots and amount differ, so it tells a limit by slots from a limit
// by amount. The last two cases cover the fallback to 40 for zero and for a negative number.
INSTANTIATE_TEST_SUITE_P(Cases, GoldPizzaTray,
                         ::testing::Values(TrayCase{"FortySlots", 40, 40, 40}, TrayCase{"ThirtySlots", 30, 40, 30},
                                           TrayCase{"AmountZeroIsForty", 40, 0, 40},
                                           TrayCase{"AmountNegativeIsForty", 40, -3, 40}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GoodsTest, AFadedGoldPizzaKeepsItsPizzasForTheNextOpening) {
    ResourceThrower* offer = MakeThrower(40);
    std::vector<ResourceItem*> laid;
    for (const auto& ref : offer->resourceItems) laid.push_back(ref.Get());
    offer->IncreaseShowTimer();
    Frame(7);
    // The offer fades after 30 s, so 31 s without a claim close it with the tray still full.
    Seconds(31.0f);
    ASSERT_FALSE(offer->isOpen());
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    ASSERT_EQ(offer->resourceItems.size(), laid.size());
    // Both identity and order are compared, so a tray that was cleared and laid again with equal
    // pizzas would fail.
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(offer->resourceItems[i].Get(), laid[i]);
}

TEST_F(GoodsTest, FreeGoldPizzasComeThroughTheManagerOneAfterAnotherAndLeaveTheOfferAlone) {
    ResourceThrower* offer = MakeThrower(40);
    // The manager reaches the thrower through this field, so it has to be set before EarnGoldPizza
    // is called.
    manager->resourceThrower = offer;
    std::vector<ResourceItem*> laid;
    for (const auto& ref : offer->resourceItems) laid.push_back(ref.Get());

    manager->EarnGoldPizza(10);
    // The 0.05 s offset puts the later samples midway between arrivals 0.1 s apart: none at 0.05
    // s, the first by 0.15 s, the tenth by 1.05 s.
    engine.Step(0.05f);
    EXPECT_EQ(Stacked(), 0);
    for (int i = 1; i <= 10; ++i) {
        engine.Step(0.1f);
        EXPECT_EQ(Stacked(), i) << "at " << 0.05f + 0.1f * i << " s";
    }
    // A grant bypasses the offer: it stays closed, no success haptic plays, and the pizzas laid on
    // its tray remain for a later claim.
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(Successes(), 0);
    ASSERT_EQ(offer->resourceItems.size(), laid.size());
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(offer->resourceItems[i].Get(), laid[i]);
    for (const auto& ref : stack->allResItems)
        EXPECT_EQ(std::count(laid.begin(), laid.end(), ref.Get()), 0) << "fresh pizzas, not the tray's";

    // More than the slots: one per slot.
    manager->EarnGoldPizza(50);
    // At the 0.1 s spacing of the first grant, 40 pizzas would need about 4 s. This wait is enough
    // because a larger grant is thrown at a shorter spacing.
    Seconds(1.2f);
    // The 50 here is the ten pizzas of the first grant plus 40 from this one, not the 50 asked
    // for. Without the limit by slots the stack would hold 60.
    EXPECT_EQ(Stacked(), 50);
}

// ---- money bag

class MoneyBagTest : public GoodsTest {
protected:
    // Both buildings are set by MakeBag and are null before it. A second MakeBag call in the same
    // test replaces them, so they belong to the latest bag.
    Building* level2 = nullptr;
    Building* level3 = nullptr;

    // The building and its item carry the same id, and the lock state is set while the object is
    // inactive, so the building is already locked or unlocked when it activates.
    Building* MakeLevelBuilding(const std::string& id, bool unlocked) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->SetActive(false);
        go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        auto* building = go->AddComponent<Building>();
        auto item = std::make_shared<ZorvStudio::ArcadeIdleSystem::BuildingItem>();
        item->id = id;
        item->cost.currency = catalogue.money;
        item->cost.amount = 100;
        building->buildingItem = item;
        building->isUnlocked = unlocked;
        go->SetActive(true);
        return building;
    }

    // Builds a bag with two looks, index 0 the old one and index 1 the new one. The two lists are
    // filled in the same pass, so one index picks the matching model and UI object in both.
    MoneyBag* MakeBag(bool level2Unlocked, bool level3Unlocked) {
        level2 = MakeLevelBuilding("level2", level2Unlocked);
        level3 = MakeLevelBuilding("level3", level3Unlocked);
        auto* bag = MakeOffer<MoneyBag>("bag");
        bag->rewardType = RewardType::Money;
        bag->level2Building = level2;
        bag->level3Building = level3;
        bag->fadeObject = engine::GameObject::Create("BagFade", bag->transform());
        bag->fadeText = engine::GameObject::CreateWith<engine::RectTransform>("BagText", bag->transform())
                            ->AddComponent<engine::TextMeshProUGUI>();
        for (const char* name : {"OldBag", "NewBag"}) {
            MoneyBag::MoneyObject variant;
            variant.item = engine::GameObject::Create(name, bag->transform());
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* note =
                    engine::GameObject::Create(std::string(name) + "Note", variant.item->transform());
                // The notes stand at x = 0, 1 and 2, so a start position read later can be told to
                // belong to the first note and not to its neighbours.
                note->transform()->SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
                variant.objects.emplace_back(note);
            }
            bag->moneyObjects.push_back(variant);
            bag->UIObjects.emplace_back(engine::GameObject::Create(std::string(name) + "UI", bag->transform()));
        }
        return Activate(bag);
    }

    // A failed assertion here leaves this helper alone, and the calling test runs on. Further
    // failures in that test may then simply follow from a bag that did not open.
    void Open(MoneyBag* bag) {
        bag->IncreaseShowTimer();
        Frame(7);
        ASSERT_TRUE(bag->isOpen());
    }

    std::string Text(MoneyBag* bag) const { return bag->fadeText->text(); }
};

// The two flags are the setup and the rest is the expected result. The value is both the amount on
// the label and the money paid for a claim.
struct BagLevelCase {
    const char* label;
    bool level2, level3;
    int level, value, tickets;
    const char* id;
};

class MoneyBagLevels : public MoneyBagTest, public ::testing::WithParamInterface<BagLevelCase> {};

TEST_P(MoneyBagLevels, TheUnlockedBuildingsSetTheValuePriceAndId) {
    const BagLevelCase& c = GetParam();
    MoneyBag* bag = MakeBag(c.level2, c.level3);
    Open(bag);
    EXPECT_EQ(bag->level, c.level);
    EXPECT_EQ(bag->totalAmount(), c.value);
    EXPECT_EQ(bag->ticketAmount, c.tickets);
    EXPECT_EQ(bag->OfferId(), c.id);
    EXPECT_EQ(Text(bag), "+" + std::to_string(c.value));
    EXPECT_TRUE(bag->moneyObjects[1].item->activeSelf()) << "the new bag";
    EXPECT_FALSE(bag->moneyObjects[0].item->activeSelf());
    EXPECT_TRUE(bag->UIObjects[1]->activeSelf());
    // The payout is measured as a difference, so the test does not depend on how much money the
    // inventory held before.
    const int before = IdleInventory::TotalMoney();
    Claim(bag);
    EXPECT_EQ(IdleInventory::TotalMoney() - before, c.value);
    EXPECT_EQ(Successes(), 1);
    Seconds(1.6f);
    EXPECT_FALSE(bag->isOpen());
}

// The highest unlocked building decides: level3 alone gives level 3 even with level2 locked. The
// price does not follow the value, as levels 2 and 3 both cost two tickets for 400 and 600.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyBagLevels,
                         ::testing::Values(BagLevelCase{"NothingUnlocked", false, false, 1, 200, 1, "bag"},
                                           BagLevelCase{"Level2Building", true, false, 2, 400, 2, "bag2"},
                                           BagLevelCase{"Level3Building", false, true, 3, 600, 2, "bag3"},
                                           BagLevelCase{"Both", true, true, 3, 600, 2, "bag3"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MoneyBagTest, TheLevelIsReadAgainAtEveryOpening) {
    MoneyBag* bag = MakeBag(false, false);
    Open(bag);
    EXPECT_EQ(bag->totalAmount(), 200);
    // The bag is closed without a claim, and the building unlocks while it is shut. The new level
    // can therefore show only if the next opening works it out again instead of keeping the one
    // from activation.
    bag->SetActivity(false, false, false);
    level2->UnlockBuilding(true);
    Open(bag);
    EXPECT_EQ(bag->level, 2);
    EXPECT_EQ(Text(bag), "+400");
}

// Pieces that fly along a three-point path, so where each starts can be read.
const engine::Prefab& FlyingPiece() {
    static const engine::Prefab piece("FlyingPiece", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("FlyingPiece", parent);
        auto* flyer = go->AddComponent<ZorvStudio::ArcadeIdleSystem::FloaterCurrency>();
        auto* path = go->AddComponent<engine::Spline>();
        // The three points start out equal at zero. The flight test reads point 0 afterwards, so
        // it sees a start that the launch has written.
        path->SetPoints({engine::Vector3::zero, engine::Vector3::zero, engine::Vector3::zero});
        auto* follower = go->AddComponent<engine::SplineFollower>();
        follower->SetSpline(path);
        flyer->splineController = follower;
        return go;
    });
    return piece;
}

TEST_F(MoneyBagTest, TheMoneyFliesInTwentyPiecesFromTheFirstNoteOfTheBagInUse) {
    // Undoes the instant crediting of SetUp, so that the claim sends out pieces that can be
    // counted.
    floater->SetMoneySending(false);
    floater->floaterCurrencyTemplate = FlyingPiece();
    MoneyBag* bag = MakeBag(false, false);
    Open(bag);
    // The start is taken before the claim, from the first note of the new bag at index 1. It is
    // converted to screen coordinates because the pieces' paths are compared in that space.
    const engine::Vector3 from =
        engine::Camera::main()->WorldToScreenPoint(bag->moneyObjects[1].objects[0]->transform()->position());
    Claim(bag);
    Seconds(0.5f);
    int pieces = 0, value = 0;
    for (auto* piece : engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::FloaterCurrency>(true)) {
        ++pieces;
        // Adding up what the pieces carry checks the whole payout without fixing how the 200 are
        // shared among the 20 of them.
        value += piece->value();
        EXPECT_EQ(piece->splineController->spline()->GetPointPosition(0), from);
    }
    EXPECT_EQ(pieces, 20);
    EXPECT_EQ(value, 200) << "the bag's value, with no multiplier";
}

// One way for a waiting bag to lose value: the first three numbers configure it, waited is the
// time in seconds between opening and reading, and shown and paid must describe the same amount.
struct ShrinkCase {
    const char* label;
    int reducedValue;
    int reduceRatio;
    int fadeDuration;
    float waited;
    const char* shown;
    int paid;
};

class MoneyBagShrink : public MoneyBagTest, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(MoneyBagShrink, AWaitingBagShowsAndPaysItsCurrentValue) {
    const ShrinkCase& c = GetParam();
    // The row is copied, edited and put back, so its other values stay as configured. Row 1
    // applies because MakeBag(false, false) leaves both buildings locked, and it has to exist
    // since the result of Find is dereferenced.
    MoneyBagData row = *RemoteConfigData::Configs().moneyBagData.Find(1);
    row.reducedValue = c.reducedValue;
    row.fadeDuration = c.fadeDuration;
    RemoteConfigData::Configs().moneyBagData.Set(1, row);
    MoneyBag* bag = MakeBag(false, false);
    // The ratio is set on the bag itself after activation, but before Open, so the whole waiting
    // time runs under it.
    bag->reduceRatio = c.reduceRatio;
    Open(bag);
    EXPECT_EQ(Text(bag), "+200");
    Seconds(c.waited);
    // The waits are shorter than the fade time of 30 s, so the bag must still be open. Otherwise
    // the label and the claim below would prove nothing.
    ASSERT_TRUE(bag->isOpen());
    EXPECT_EQ(Text(bag), c.shown);
    const int before = IdleInventory::TotalMoney();
    Claim(bag);
    EXPECT_EQ(IdleInventory::TotalMoney() - before, c.paid);
}

// The first two cases bracket half of the 30 s: 200 at 14.9 s, then 150 at 15.1 s, midway between
// the full 200 and the reduced 100. The others wait 25 s, well past that point, to show that a
// zero ratio or a reduced value that is zero, negative or above the total leaves the 200 alone.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyBagShrink,
                         ::testing::Values(ShrinkCase{"BeforeHalfTime", 100, 50, 30, 14.9f, "+200", 200},
                                           ShrinkCase{"AfterHalfTime", 100, 50, 30, 15.1f, "+150", 150},
                                           ShrinkCase{"RatioZeroNeverShrinks", 100, 0, 30, 25.0f, "+200", 200},
                                           ShrinkCase{"ReducedAboveTotal", 500, 50, 30, 25.0f, "+200", 200},
                                           ShrinkCase{"ReducedNegative", -20, 50, 30, 25.0f, "+200", 200},
                                           ShrinkCase{"ReducedZeroIsFull", 0, 50, 30, 25.0f, "+200", 200}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MoneyBagTest, WithoutAPositiveFadeTimeTheBagShowsItsFullValue) {
    MoneyBagData row = *RemoteConfigData::Configs().moneyBagData.Find(1);
    row.reducedValue = 100;
    row.fadeDuration = 0;
    RemoteConfigData::Configs().moneyBagData.Set(1, row);
    MoneyBag* bag = MakeBag(false, false);
    // SetActivity opens the bag directly, and the label is read before any frame runs. Going
    // through Open would let frames pass, and the bag would already be fading.
    bag->SetActivity(true, true, false);  // it fades on its next frame
    EXPECT_EQ(Text(bag), "+200");
    // This figure is a tenth of the one on the label: 20 here against +200.
    EXPECT_EQ(bag->currentMoneyAmount(), 20);
}

TEST_F(MoneyBagTest, AnEmptyTableRemovesTheBagAndAMissingLevelUsesItsBuiltInRow) {
    // With row 2 gone and the level2 building unlocked, the bag still has to offer 400 for two
    // tickets, the same numbers as the Level2Building case gets from the full table.
    RemoteConfigData::Configs().moneyBagData.Remove(2);
    MoneyBag* bag = MakeBag(true, false);
    Open(bag);
    EXPECT_EQ(bag->totalAmount(), 400);
    EXPECT_EQ(bag->ticketAmount, 2);

    // Emptying the table differs from lacking one row: no built-in row steps in, and the new bag
    // switches its own object off during activation. It has to be made after the change for that
    // reason.
    RemoteConfigData::Configs().moneyBagData = {};
    MoneyBag* empty = MakeBag(false, false);
    EXPECT_FALSE(empty->gameObject()->activeSelf());
    Seconds(3.0f);
    EXPECT_FALSE(empty->isOpen());
}

}  // namespace

}  // namespace reward_testing

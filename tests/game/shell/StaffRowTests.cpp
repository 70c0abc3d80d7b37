/*
 * Exercises single upgrade rows without the surrounding popup. A test sets level and money first,
 * builds the row with MakeRow, then clicks its buttons or finishes an advertisement and compares
 * the row's look, the wallet's table, the save file and the reported event. Order matters because
 * SetLevel tells nobody: a row shows a new level only when it is built or redrawn. Rows react to
 * one another through the wallet, so some tests keep two of them alive.
 */
#include <optional>

#include "engine/core/Event.h"
#include "engine/platform/HapticsService.h"
#include "engine/storage/SaveSystem.h"
#include "game/shell/staff/UpgradeViews.h"
#include "tests/game/shell/StaffTestSupport.h"

namespace staff_testing {
namespace {

// The two tables differ in price: capacity rises from 100 to 300 in steps of 50, while each hire
// costs a flat 50.
constexpr auto kCapacity = CharacterLevelUpgradeType::CollectCapacity;
constexpr auto kCount = CharacterLevelUpgradeType::Count;

class StaffRowTest : public StaffTest {
protected:
    StaffRowTest() { MakeWorld(); }
};

// At level 3 the next capacity price is 100 + 50 * 3 = 250 and the bar stands at 3 / 5 = 0.6. The
// cases cover exact money, one coin short, no advertisement, and level 5, where nothing is left to
// buy.
TEST_F(StaffRowTest, RowShowsPriceProgressAndButtonsByMoneyAndAdvertisement) {
    struct Case {
        int level, money;
        bool adReady;
        const char* text;
        float fill;
        bool buy, reward, disabledLook;
    } cases[] = {
        {3, 250, true, "$250", 0.6f, true, true, false},
        {3, 249, true, "$250", 0.6f, false, true, false},
        {3, 1000, false, "$250", 0.6f, true, false, false},
        {5, 1000, true, "MAX", 1.0f, false, false, true},
    };
    // Level, money and advertisement are set before MakeRow because the row reads them when it
    // starts.
    for (const Case& c : cases) {
        SetLevel(chef, kCapacity, c.level);
        SetMoney(c.money);
        ads->ready = c.adReady;
        Row row = MakeRow(chef, kCapacity);
        EXPECT_EQ(row.Text(), c.text) << c.level << " " << c.money;
        EXPECT_EQ(row.BuyActive(), c.buy) << c.level << " " << c.money;
        EXPECT_EQ(row.RewardActive(), c.reward) << c.level << " " << c.adReady;
        EXPECT_EQ(row.DisabledLook(), c.disabledLook) << c.level;
        EXPECT_EQ(row.buy->group.image->sprite(), c.buy ? kOn : kOff);
        // MakeRow has already run one frame, so this makes six, or 0.1 s. A bar heading for 0.6
        // must then lie between 0.18 and 0.6.
        Frame(5);  // 0.1 s: on its way
        EXPECT_GT(row.fill->fillAmount(), 0.3f * c.fill);
        EXPECT_LT(row.fill->fillAmount(), c.fill);
        // Twelve frames in all, or 0.2 s, by which time the bar must have arrived at its value.
        Frame(6);
        EXPECT_FLOAT_EQ(row.fill->fillAmount(), c.fill) << c.level;
        EXPECT_EQ(row.view->Item().analyticItemName, "player_collectcapacity");
        // The row goes before the next case is built, so no old row stays listening while level
        // and money change.
        GameObject::Destroy(row.view->gameObject());
        Frame();
    }
}

// The wallet starts at 0 and level 3 asks 250, so the money earned is exactly the price and must
// be enough.
TEST_F(StaffRowTest, EarningMoneyWakesTheButtonWhileTheRowIsShown) {
    SetLevel(chef, kCapacity, 3);
    Row row = MakeRow(chef, kCapacity);
    EXPECT_FALSE(row.BuyActive());
    IdleInventory::EarnMoney(250);
    EXPECT_TRUE(row.BuyActive());
    row.view->gameObject()->SetActive(false);
    SetMoney(0);
    IdleInventory::EarnMoney(250);  // no longer listened to: only the last shown state
    row.view->gameObject()->SetActive(true);
    EXPECT_TRUE(row.BuyActive());
}

TEST_F(StaffRowTest, CafeRowIsLockedUntilTheCafeIsBought) {
    // Far above the first price of 100, so the lock is the only thing holding the buttons back.
    SetMoney(1000);
    Row row = MakeRow(worker, kCapacity, nullptr, Managers::RoomType::Cafe);
    EXPECT_TRUE(row.locked->activeSelf());
    EXPECT_FALSE(row.unlocked->activeSelf());
    EXPECT_FALSE(row.BuyActive());
    EXPECT_FALSE(row.RewardActive());
    EXPECT_TRUE(row.DisabledLook());

    // The flag comes first because the row has to find the café bought when it is told to redraw.
    Persist().SetIsCafeUnlocked(true);
    row.view->OnCafeUnlocked();
    EXPECT_FALSE(row.locked->activeSelf());
    EXPECT_TRUE(row.unlocked->activeSelf());
    EXPECT_TRUE(row.BuyActive());
    EXPECT_TRUE(row.RewardActive());
    EXPECT_FALSE(row.DisabledLook());
}

// The speed row needs the hire row to have been bought once. The hire costs 50 and leaves 950, so
// the speed row's price of 100 is covered both before and after, and only the dependency changes.
TEST_F(StaffRowTest, RowWaitsForItsDependencyToBeBoughtOnce) {
    SetMoney(1000);
    Row hire = MakeRow(worker, kCount);
    Row speed =
        MakeRow(worker, CharacterLevelUpgradeType::MovementSpeed, nullptr, Managers::RoomType::Factory, {hire.view});
    EXPECT_FALSE(speed.BuyActive());
    EXPECT_FALSE(speed.RewardActive());
    hire.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(Table(worker, kCount)->currentLevel, 1);
    EXPECT_TRUE(speed.BuyActive());  // every row reloads after a purchase
    EXPECT_TRUE(speed.RewardActive());
}

TEST_F(StaffRowTest, MoneyPurchaseRaisesTheLevelSavesItAndReports) {
    SetLevel(worker, kCount, 1);
    SetMoney(120);
    // The event's first part comes from the game manager's current room. Both rows are built for
    // the factory, yet they report "cafe".
    gameManager->currentRoom = Managers::RoomType::Cafe;
    Row hire = MakeRow(worker, kCount);
    Row other = MakeRow(chef, kCapacity);
    int buys = 0, maxes = 0;
    hire.view->onBuyButtonClick().Attach([&](ICharacterUpgradeView* v) {
        EXPECT_EQ(v, hire.view);
        ++buys;
    });
    hire.view->onMaxReached.Attach([&] { ++maxes; });

    hire.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(Table(worker, kCount)->currentLevel, 2);
    EXPECT_EQ(SavedLevel(worker, kCount), 2);
    // 120 - 50 leaves 70, and the level goes from 1 to 2 in memory and in the file.
    EXPECT_EQ(IdleInventory::TotalMoney(), 70);
    EXPECT_EQ(hire.view->Item().currentLevel, 2);
    EXPECT_EQ(LastEvent(), "cafe:worker:hire:money:level_2");

    SetMoney(1000);
    // Changed behind the row's back. The click must still work from the table's present level 4,
    // whose price is 300, and reach level 5.
    SetLevel(chef, kCapacity, 4);
    other.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(LastEvent(), "cafe:player:collectcapacity:money:level_5");
    EXPECT_EQ(other.Text(), "MAX");
    // The handler sits on the hire row, which stops at level 2 of 5. The other row reaching its
    // last level does not count here.
    EXPECT_EQ(maxes, 0);
}

TEST_F(StaffRowTest, AButtonLeftActiveAfterTheMoneyWentElsewhereBuysNothing) {
    SetMoney(50);
    Row hire = MakeRow(worker, kCount);
    ASSERT_TRUE(hire.BuyActive());
    int buys = 0;
    hire.view->onBuyButtonClick().Attach([&](ICharacterUpgradeView*) { ++buys; });
    // Writes to the wallet's state directly, past SpendMoney, so no row hears of it and the button
    // stays active. The click itself has to check the money again.
    wallet->state.AddAmount(money, -IdleInventory::TotalMoney());  // spent without telling anyone
    hire.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(buys, 0);
    EXPECT_EQ(Table(worker, kCount)->currentLevel, 0);
    EXPECT_FALSE(hire.BuyActive());
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(StaffRowTest, WatchedAdvertisementGrantsAFreeLevel) {
    SetLevel(chef, kCapacity, 1);
    Row row = MakeRow(chef, kCapacity);
    int rewarded = 0;
    row.view->onRewardedButtonClick().Attach([&](ICharacterUpgradeView*) { ++rewarded; });
    row.reward->GetButton()->onClick.Raise();
    EXPECT_EQ(ads->shows, 1);
    // While the advertisement is pending, FakeAds reports not ready, and the game's time stands
    // still.
    EXPECT_FALSE(row.RewardActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // Counts success haptics alone. The test compares with the count before Finish, so feedback
    // played by the click itself does not disturb the result.
    auto successes = [] {
        int n = 0;
        for (const auto& play : engine::PlatformSystem::Current().haptics().played())
            n += play.kind == engine::HapticPlay::Kind::Preset && play.preset == engine::HapticPreset::Success ? 1 : 0;
        return n;
    };
    const int before = successes();
    ads->Finish(true);
    EXPECT_EQ(successes(), before + 1);
    EXPECT_EQ(Table(chef, kCapacity)->currentLevel, 2);
    EXPECT_EQ(SavedLevel(chef, kCapacity), 2);
    // The level was free: the wallet held nothing before and holds nothing now.
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(row.RewardActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(LastEvent(), "factory:player:collectcapacity:rewarded:level_2");
}

// Finish(false) must undo what showing the advertisement did, the inactive button and the stopped
// time, without a level, a reward event or a report.
TEST_F(StaffRowTest, SkippedAdvertisementOnlyGivesTheButtonBack) {
    Row row = MakeRow(chef, kCapacity);
    int rewarded = 0;
    row.view->onRewardedButtonClick().Attach([&](ICharacterUpgradeView*) { ++rewarded; });
    row.reward->GetButton()->onClick.Raise();
    ads->Finish(false);
    EXPECT_EQ(Table(chef, kCapacity)->currentLevel, 0);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(row.RewardActive());
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StaffRowTest, OfferClickIsReportedAsTheOffer) {
    Row hire = MakeRow(worker, kCount);
    // The offer's name takes the place of the character in the report, and "offer" takes the place
    // of "hire".
    hire.view->RewardedButtonOfferClick("hire_helper");
    ads->Finish(true);
    EXPECT_EQ(LastEvent(), "factory:hire_helper:offer:rewarded:level_1");
}

// From level 3 the first call reaches 4 and raises the buy event. The second reaches 5 without
// one, and the third changes nothing, so buys stays at 1 throughout.
TEST_F(StaffRowTest, FreeUpgradeRaisesTheBuyEventUntilTheLastLevel) {
    SetLevel(worker, kCount, 3);
    Row hire = MakeRow(worker, kCount);
    int buys = 0, maxes = 0;
    hire.view->onBuyButtonClick().Attach([&](ICharacterUpgradeView*) { ++buys; });
    hire.view->onMaxReached.Attach([&] { ++maxes; });
    hire.view->GetFreeUpgrade();
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(Table(worker, kCount)->currentLevel, 4);
    hire.view->GetFreeUpgrade();  // reaches the last level
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(Table(worker, kCount)->currentLevel, 5);
    hire.view->GetFreeUpgrade();  // nothing left
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(maxes, 0);
    EXPECT_EQ(hire.Text(), "MAX");
}

// The second UpgradeViews stands for a later start of the screen and learns from the saved flag
// that its locks must go.
TEST_F(StaffRowTest, LockedItemsStayHiddenOnceUpgradesWereAvailable) {
    auto make = [] {
        GameObject* go = GameObject::Create("Views");
        // Inactive until the locks are listed, so that the component does not come alive with an
        // empty list.
        go->SetActive(false);
        auto* views = go->AddComponent<UpgradeViews>();
        views->lockedItems = {GameObject::Create("Lock A"), GameObject::Create("Lock B")};
        go->SetActive(true);
        return views;
    };
    UpgradeViews* first = make();
    Frame();
    EXPECT_TRUE(first->lockedItems[1]->activeSelf());
    first->DisableLockedObjects();
    EXPECT_FALSE(first->lockedItems[0]->activeSelf());
    EXPECT_FALSE(first->lockedItems[1]->activeSelf());
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("UpgradeAvailability", false));

    UpgradeViews* later = make();
    // Activation alone leaves the lock visible. The saved flag takes effect in the first frame, so
    // a check before Frame would find the old state.
    EXPECT_TRUE(later->lockedItems[0]->activeSelf());
    Frame();
    EXPECT_FALSE(later->lockedItems[0]->activeSelf());
    EXPECT_FALSE(later->lockedItems[1]->activeSelf());
}

}  // namespace
}  // namespace staff_testing

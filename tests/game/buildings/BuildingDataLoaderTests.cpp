// Rebuilding a saved record's levels and applying the remote level table.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/buildings/BuildingDataLoader.h"

namespace {

using namespace Game::Scripts;
using namespace ZorvStudio::ArcadeIdleSystem;
using ZorvStudio::RemoteConfigs::IdleRemoteItem;
using ZorvStudio::RemoteConfigs::IdleRemotePropertyDictionary;
using ZorvStudio::RemoteConfigs::IdleRemotePropertyType;
using Record = Data::BuildingPersistData;

// The fixed output capacity of 4 gives tests a known value to recognise in a level that was copied
// or left unchanged.
std::shared_ptr<BuildingLevelUpgrade> Level(int amount, int rewards = 0, CostType type = CostType::Currency) {
    auto level = std::make_shared<BuildingLevelUpgrade>();
    level->cost.amount = amount;
    level->cost.rewardAmount = rewards;
    level->cost.costType = type;
    level->outputCapacity = 4;
    return level;
}

// The shared starting point is an item costing 100 with two levels, priced 50 (plus 2 rewards) and
// 80. Durations start at 2 and 3, so a remote value of 5 is easy to tell apart. Apply lets the
// loader change the record, durations and remoteDurations, and a test reads them afterwards.
struct Fixture {
    std::shared_ptr<BuildingItem> item = std::make_shared<BuildingItem>();
    ZoneTimerGroup durations;
    bool remoteDurations = false;

    Fixture() {
        item->id = "Oven";
        item->cost.amount = 100;
        item->upgrades = {Level(50, 2), Level(80)};
        durations.zoneGroup = {ZoneType::Currency, 2, 3};
        durations.upgradeGroup = {ZoneType::Currency, 2, 3};
    }
    Record Fresh() const { return Record(true, false, item); }
    BuildingDataLoader::RemoteResult Apply(Record& record, const IdleRemotePropertyDictionary& table) {
        return BuildingDataLoader::ApplyRemoteTable(record, *item, table, durations, remoteDurations);
    }
};

// An empty field means the remote row says nothing about it, and the record keeps its own value.
IdleRemoteItem Item(std::optional<int> cost, std::optional<CostType> type = {}, std::optional<float> value = {}) {
    return IdleRemoteItem{cost, type, value};
}

// A payment above a level's price is cut to one below it, so 150 against 50 becomes 49 and the
// level still has to be bought. Too many paid rewards, 3 against 2, go back to 0 instead. The 30
// paid towards 80 fits and is kept.
TEST(BuildingLevels, RebuildKeepsWhatWasPaidWithinTheNewPrices) {
    Fixture f;
    Record saved = f.Fresh();
    saved.upgrades = {Level(50, 2), Level(80, 0)};
    saved.upgrades[0]->cost.paidAmount = 150;      // more than the new price of 50
    saved.upgrades[0]->cost.paidRewardAmount = 3;  // more than the 2 asked now
    saved.upgrades[1]->cost.paidAmount = 30;
    // Settings other than payments come from the item, so this saved flag is lost in the rebuild.
    saved.upgrades[1]->cost.isFibonacciIncrement = true;
    // The item has gained a level the saved record lacks; it must appear in the record with
    // nothing paid.
    f.item->upgrades.push_back(Level(120));
    BuildingDataLoader::RebuildLevels(saved, *f.item);
    ASSERT_EQ(saved.upgrades.size(), 3u);
    EXPECT_EQ(saved.upgrades[0]->cost.paidAmount, 49);
    EXPECT_EQ(saved.upgrades[0]->cost.paidRewardAmount, 0);
    EXPECT_EQ(saved.upgrades[1]->cost.paidAmount, 30);
    EXPECT_FALSE(saved.upgrades[1]->cost.isFibonacciIncrement);
    EXPECT_EQ(saved.upgrades[2]->cost.amount, 120);
    EXPECT_EQ(saved.upgrades[2]->cost.paidAmount, 0);
    EXPECT_EQ(saved.upgrades[2]->outputCapacity, 4);
}

TEST(BuildingLevels, RebuildKeepsRewardsWithinTheCount) {
    Fixture f;
    Record saved = f.Fresh();
    // Equal to the count asked, which still fits. Only a larger number is set back to 0.
    saved.upgrades[0]->cost.paidRewardAmount = 2;
    BuildingDataLoader::RebuildLevels(saved, *f.item);
    EXPECT_EQ(saved.upgrades[0]->cost.paidRewardAmount, 2);
}

// The first row with a value sets both durations of both groups and raises remoteDurations. The
// Hire row finds the flag already raised, so its 9 is ignored.
TEST(BuildingRemoteTable, BuyValueSetsAllFourDurationsOnceAndALaterHireValueNone) {
    Fixture f;
    Record record = f.Fresh();
    IdleRemotePropertyDictionary table;
    table[IdleRemotePropertyType::Buy][1] = Item(200, CostType::Both, 5.0f);
    table[IdleRemotePropertyType::Hire][1] = Item({}, {}, 9.0f);
    auto result = f.Apply(record, table);
    EXPECT_TRUE(result.applied);
    EXPECT_TRUE(result.durationsSet);
    EXPECT_TRUE(f.remoteDurations);
    EXPECT_FLOAT_EQ(f.durations.zoneGroup.currencyDuration, 5);
    EXPECT_FLOAT_EQ(f.durations.zoneGroup.rewardDuration, 5);
    EXPECT_FLOAT_EQ(f.durations.upgradeGroup.currencyDuration, 5);
    EXPECT_FLOAT_EQ(f.durations.upgradeGroup.rewardDuration, 5);
    EXPECT_EQ(record.cost.amount, 200);
    EXPECT_EQ(record.cost.costType, CostType::Both);
    // A new price alone does not unlock: nothing has been paid towards the 200.
    EXPECT_FALSE(record.unlocked);
}

TEST(BuildingRemoteTable, RewardedBuySetsTheAdvertisementCount) {
    Fixture f;
    Record record = f.Fresh();
    IdleRemotePropertyDictionary table;
    // For a rewarded cost the row's number is a count of advertisements, so it goes to
    // rewardAmount.
    table[IdleRemotePropertyType::Buy][1] = Item(3, CostType::Rewarded);
    f.Apply(record, table);
    EXPECT_EQ(record.cost.rewardAmount, 3);
    EXPECT_EQ(record.cost.costType, CostType::Rewarded);
}

TEST(BuildingRemoteTable, FreePriceUnlocksALockedRecord) {
    Fixture f;
    Record record = f.Fresh();
    IdleRemotePropertyDictionary table;
    // At a price of 0 the payment of 0 already covers it, so the record opens without any
    // purchase.
    table[IdleRemotePropertyType::Buy][1] = Item(0);
    auto result = f.Apply(record, table);
    EXPECT_TRUE(record.unlocked);
    EXPECT_TRUE(result.newlyUnlocked);
    EXPECT_EQ(record.cost.paidAmount, 0);
}

TEST(BuildingRemoteTable, RaisedPriceLeavesAnUnlockedRecordUnlocked) {
    Fixture f;
    Record record = f.Fresh();
    record.unlocked = true;
    record.cost.paidAmount = 100;
    IdleRemotePropertyDictionary table;
    // The 100 paid no longer covers 500, but a table never locks a record again. As it was open
    // before, newlyUnlocked stays false and the payment is not touched.
    table[IdleRemotePropertyType::Buy][1] = Item(500);
    auto result = f.Apply(record, table);
    EXPECT_TRUE(record.unlocked);
    EXPECT_FALSE(result.newlyUnlocked);
    EXPECT_EQ(record.cost.paidAmount, 100);
}

TEST(BuildingRemoteTable, LoweredPriceBelowWhatWasPaidUnlocks) {
    Fixture f;
    Record record = f.Fresh();
    record.cost.paidAmount = 60;
    IdleRemotePropertyDictionary table;
    // The 60 paid exceeds the new price, so the payment is cut to 40 and the record opens. Unlike
    // a level in RebuildLevels, it is not held one below the price.
    table[IdleRemotePropertyType::Buy][1] = Item(40);
    auto result = f.Apply(record, table);
    EXPECT_TRUE(result.overPaid);
    EXPECT_TRUE(result.newlyUnlocked);
    EXPECT_EQ(record.cost.paidAmount, 40);
}

TEST(BuildingRemoteTable, LevelsAppendOnlyRightAfterTheEnd) {
    struct Case {
        std::vector<int> levels;
        size_t expected;
    };
    // Rows are applied in the order they were added, not sorted. With one level present, {1, 3, 2}
    // skips 3 because level 2 does not exist yet, then appends 2, which leaves two levels. In {1,
    // 5} the 5 leaves a gap and is skipped.
    for (const Case& c : {Case{{1, 2, 3}, 3u}, Case{{1, 5}, 1u}, Case{{1, 3, 2}, 2u}}) {
        Fixture f;
        f.item->upgrades.pop_back();  // one level
        Record record = f.Fresh();
        IdleRemotePropertyDictionary table;
        for (int level : c.levels)
            table[IdleRemotePropertyType::ProduceDuration][level] = Item(10 * level, {}, 0.5f * level);
        f.Apply(record, table);
        ASSERT_EQ(record.upgrades.size(), c.expected) << c.levels.size();
        EXPECT_EQ(record.upgrades[0]->cost.amount, 10);
        EXPECT_FLOAT_EQ(record.upgrades[0]->produceDuration, 0.5f);
    }
}

TEST(BuildingRemoteTable, AppendedLevelsTakeTheItemsCurrencyAndTheirProperty) {
    Fixture f;
    f.item->cost.currency = std::make_shared<Currency>();
    Record record = f.Fresh();
    IdleRemotePropertyDictionary table;
    // Level 3 comes right after the two existing levels, so it is appended. The capacity 7.9 loses
    // its fraction and becomes 7, and the rewarded type sends 70 to rewardAmount.
    table[IdleRemotePropertyType::OutputCapacity][3] = Item(70, CostType::Rewarded, 7.9f);
    f.Apply(record, table);
    ASSERT_EQ(record.upgrades.size(), 3u);
    EXPECT_EQ(record.upgrades[2]->outputCapacity, 7);
    EXPECT_EQ(record.upgrades[2]->cost.currency, f.item->cost.currency);
    EXPECT_EQ(record.upgrades[2]->cost.rewardAmount, 70);
}

TEST(BuildingRemoteTable, TheCurrentLevelsValueReachesTheRecord) {
    Fixture f;
    Record record = f.Fresh();
    // Levels count from 1, so this points at upgrades[1]. The record's own capacities must come
    // from the level 2 rows: 7 for output, not the 5 of level 1.
    record.currentLevel = 2;
    IdleRemotePropertyDictionary table;
    table[IdleRemotePropertyType::OutputCapacity][1] = Item({}, {}, 5.0f);
    table[IdleRemotePropertyType::OutputCapacity][2] = Item({}, {}, 7.9f);
    table[IdleRemotePropertyType::InputCapacity][2] = Item({}, {}, 3.0f);
    f.Apply(record, table);
    EXPECT_EQ(record.upgrades[0]->outputCapacity, 5);
    EXPECT_EQ(record.upgrades[1]->outputCapacity, 7);
    EXPECT_EQ(record.outputCapacity, 7);
    EXPECT_EQ(record.inputCapacity, 3);
    EXPECT_EQ(record.upgrades[1]->cost.amount, 80);  // no cost given: kept
}

TEST(BuildingRemoteTable, LevelZeroStopsTheTableKeepingEarlierRows) {
    // Created before the table is applied, so it catches the error that the loader logs.
    engine::LogCapture log;
    Fixture f;
    Record record = f.Fresh();
    IdleRemotePropertyDictionary table;
    table[IdleRemotePropertyType::ProduceDuration][1] = Item(11);
    // Added after level 1 and visited after it too. The failure ends the whole table: the 11
    // already written stays, and the free Buy row behind it never opens the record.
    table[IdleRemotePropertyType::ProduceDuration][0] = Item(12);
    table[IdleRemotePropertyType::Buy][1] = Item(0);
    auto result = f.Apply(record, table);
    EXPECT_FALSE(result.applied);
    EXPECT_EQ(record.upgrades[0]->cost.amount, 11);
    EXPECT_EQ(record.cost.amount, 100);  // the Buy row after the failure is not applied
    EXPECT_FALSE(record.unlocked);
    EXPECT_EQ(log.Count("level 0 is below 1", engine::LogLevel::Error), 1);
}

}  // namespace

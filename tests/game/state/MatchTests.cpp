/*
 * Checks how a saved IdleState is brought in line with the character catalogue and with remote
 * price tables. The tests start from a state that has been through JSON, so its upgrade entries
 * are objects of its own. Match links them to the catalogue and appends levels the save lacks,
 * while MatchWithRemoteData applies the levels that SetRemote placed in the shared config. Its
 * result is true when remote levels met a table the state already had, and the last test shows the
 * wallet saving on that result.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "game/state/remote/RemoteConfigData.h"

namespace game_state_testing {
namespace {

using Data::CharacterPersistData;
using RemoteConfigs::IdleRemoteItem;
using RemoteConfigs::IdleRemoteLevels;
using RemoteConfigs::IdleRemotePropertyType;

// A chef saved with a capacity table of `n` entries priced 10, 20, ... (reward 5 each), read
// back from JSON so nothing links to the catalogue.
IdleState SavedState(int n, int level) {
    IdleState state;
    auto record = std::make_shared<CharacterPersistData>();
    record->id = "chef";
    CharacterLevelUpgrade table;
    for (int i = 0; i < n; ++i) {
        Cost cost;
        // With n = 2 the entries are amount 10 with value 1.0 and amount 20 with value 2.0, the
        // baseline that the merge tests compare against.
        cost.amount = 10 * (i + 1);
        cost.rewardAmount = 5;
        table.upgrades.push_back(std::make_shared<CharacterItemUpgrade>(cost, 1.0f + static_cast<float>(i)));
    }
    table.currentLevel = level;
    record->upgrades.Set("CollectCapacity", table);
    state.characters.Set("chef", record);
    state.currencies.Set("money", 40);
    return engine::Json(state).get<IdleState>();
}

IdleRemoteLevels Levels(std::initializer_list<std::pair<int, IdleRemoteItem>> levels) {
    IdleRemoteLevels result;
    // Levels go in as listed, and that order matters: the merge walks them in the same order,
    // without sorting.
    for (const auto& [level, item] : levels) result.TryAdd(level, item);
    return result;
}

class MatchTest : public StateTest {
protected:
    TestCatalogue catalogue;

    void SetUp() override {
        // The catalogue has five capacity levels while most saves here have two, which leaves
        // three for a match to append.
        catalogue.chef->upgradeDict.Set(CharacterLevelUpgradeType::CollectCapacity, MakeTable(5, catalogue.money));
    }
    CharacterLevelUpgrade& CatalogueTable() {
        // Dereferences without a check, so it relies on the table that SetUp added.
        return *catalogue.chef->upgradeDict.Find(CharacterLevelUpgradeType::CollectCapacity);
    }
    static CharacterLevelUpgrade* Table(IdleState& state, const std::string& id, const std::string& key) {
        auto* record = state.characters.Find(id);
        // Gives null both for an unknown character and for a missing table. Otherwise it points
        // into the state, so a change through it changes the state.
        return record ? (*record)->upgrades.Find(key) : nullptr;
    }
    void SetRemote(const std::string& id, IdleRemotePropertyType type, IdleRemoteLevels levels) {
        // Adds to the character's existing block, so calls with different types build up within a
        // test.
        RemoteConfigs::RemoteConfigData::Configs().characters[id].Set(type, std::move(levels));
    }
};

TEST_F(MatchTest, SavedEntriesKeepPricesAndNewCatalogueLevelsAreAppended) {
    IdleState state = SavedState(2, 1);
    // The loaded state has no totals yet; the money amount can be looked up by currency only after
    // Match has linked it.
    EXPECT_TRUE(state.currencyTotals.empty());
    state.Match(catalogue.currencies(), catalogue.characters());

    CharacterLevelUpgrade& table = *Table(state, "chef", "CollectCapacity");
    ASSERT_EQ(table.upgrades.size(), 5u);
    EXPECT_EQ(table.currentLevel, 1);
    EXPECT_EQ(table.upgrades[0]->cost.amount, 10);
    EXPECT_EQ(table.upgrades[1]->cost.amount, 20);
    EXPECT_EQ(table.upgrades[1]->cost.currency, catalogue.money);
    // A saved entry stays a separate object with its own price, even where the catalogue has the
    // same level.
    EXPECT_NE(table.upgrades[1], CatalogueTable().upgrades[1]);
    // Appended levels are the catalogue's own entries, shared by pointer, so editing one through
    // the state would also edit the catalogue.
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(table.upgrades[i], CatalogueTable().upgrades[i]);
    EXPECT_EQ(state.characters.Find("chef")->get()->idleItem(), catalogue.chef);

    EXPECT_EQ(state.GetCurrencyAmountBy(catalogue.money), 40);
    EXPECT_FALSE(state.currencyTotals.Contains(catalogue.diamond));
    EXPECT_EQ(state.characters.Find("worker"), nullptr);  // made on first request
}

// Level numbers count from 1 and are applied in the order listed. A field left as nullopt keeps
// the value the entry already has.
struct RemoteCase {
    const char* name;
    std::vector<std::pair<int, IdleRemoteItem>> levels;
    std::vector<int> amounts;  // of the merged table
    std::vector<float> values;
};

class RemoteMergeTest : public MatchTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteMergeTest, MergesLevelsIntoTheSavedTable) {
    const RemoteCase& c = GetParam();
    IdleState state = SavedState(2, 1);
    IdleRemoteLevels levels;
    for (const auto& [level, item] : c.levels) levels.TryAdd(level, item);
    SetRemote("chef", IdleRemotePropertyType::Capacity, levels);

    // True is expected even in the case where all levels are skipped: meeting a saved table is
    // enough. The three extra catalogue levels are not appended when the property has a remote
    // block.
    EXPECT_TRUE(state.MatchWithRemoteData(catalogue.characters()));
    CharacterLevelUpgrade& table = *Table(state, "chef", "CollectCapacity");
    std::vector<int> amounts;
    std::vector<float> values;
    for (const auto& entry : table.upgrades) {
        amounts.push_back(entry->cost.amount);
        values.push_back(entry->value);
    }
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(table.currentLevel, 1);
    EXPECT_EQ(table.upgrades[0]->cost.rewardAmount, 5);  // rewardAmount is never merged
    // Just the appending cases get this far. The remote data names no currency, so a new entry
    // takes the one from the catalogue.
    if (table.upgrades.size() > 2) {
        EXPECT_EQ(table.upgrades[2]->cost.currency, catalogue.money);
    }
}

// Level L goes to index L - 1: inside the table it overwrites, exactly at the end it appends, and
// further out it is skipped. With two saved entries, level 5 (index 4) is skipped, while levels 3
// and 4 append one after the other. Listed as 4 then 3, level 4 meets a table of size 2 and is
// skipped, level 3 is appended, and level 4 is not tried again.
INSTANTIATE_TEST_SUITE_P(Levels, RemoteMergeTest,
                         ::testing::Values(RemoteCase{"OverwriteAndSkipPastTheEnd",
                                                      {{1, {100, CostType::Rewarded, std::nullopt}},
                                                       {2, {std::nullopt, std::nullopt, 9.0f}},
                                                       {5, {500, std::nullopt, 5.0f}}},
                                                      {100, 20},
                                                      {1.0f, 9.0f}},
                                           RemoteCase{"AppendInOrder",
                                                      {{3, {300, std::nullopt, 3.5f}}, {4, {400, std::nullopt, 4.5f}}},
                                                      {10, 20, 300, 400},
                                                      {1.0f, 2.0f, 3.5f, 4.5f}},
                                           RemoteCase{"OutOfOrderSkipsTheGap",
                                                      {{4, {400, std::nullopt, 4.5f}}, {3, {300, std::nullopt, 3.5f}}},
                                                      {10, 20, 300},
                                                      {1.0f, 2.0f, 3.5f}},
                                           RemoteCase{"LevelsBelowOneAreSkipped",
                                                      {{0, {7, std::nullopt, 7.0f}}, {-3, {8, std::nullopt, 8.0f}}},
                                                      {10, 20},
                                                      {1.0f, 2.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The remote cost type replaces the saved one on level 1, while level 2, which has no remote
// entry, stays at Currency.
TEST_F(MatchTest, RemoteOverwriteKeepsTheCostType) {
    IdleState state = SavedState(2, 0);
    SetRemote("chef", IdleRemotePropertyType::Capacity, Levels({{1, {100, CostType::Rewarded, std::nullopt}}}));
    state.MatchWithRemoteData(catalogue.characters());
    EXPECT_EQ(Table(state, "chef", "CollectCapacity")->upgrades[0]->cost.costType, CostType::Rewarded);
    EXPECT_EQ(Table(state, "chef", "CollectCapacity")->upgrades[1]->cost.costType, CostType::Currency);
}

// A table built from scratch takes all its levels in order, so levels 1 and 3 become indices 0 and
// 1 and the gap does not matter. With no saved table to merge into, the result is false.
TEST_F(MatchTest, RemoteTableWithoutASavedOneIsBuiltAtLevelZeroAndAloneDoesNotChange) {
    IdleState state = SavedState(2, 1);
    SetRemote("chef", IdleRemotePropertyType::MovementSpeed,
              Levels({{1, {50, std::nullopt, 7.0f}}, {3, {70, std::nullopt, 8.0f}}}));
    EXPECT_FALSE(state.MatchWithRemoteData(catalogue.characters()));
    CharacterLevelUpgrade* table = Table(state, "chef", "MovementSpeed");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->currentLevel, 0);
    ASSERT_EQ(table->upgrades.size(), 2u);
    EXPECT_EQ(table->upgrades[1]->cost.amount, 70);
    EXPECT_EQ(table->upgrades[1]->cost.currency, catalogue.money);
    // A new entry whose remote level gives no cost type gets Both.
    EXPECT_EQ(table->upgrades[1]->cost.costType, CostType::Both);
}

TEST_F(MatchTest, WithoutARemoteBlockCataloguePricesAreMatchedButNoTableIsMade) {
    IdleState state = SavedState(2, 1);
    // The save has no table for this property, so the catalogue alone must not create one, while
    // the saved capacity table still grows from two entries to five.
    catalogue.chef->upgradeDict.Set(CharacterLevelUpgradeType::DropDuration, MakeTable(2, catalogue.money));
    EXPECT_FALSE(state.MatchWithRemoteData(catalogue.characters()));
    CharacterLevelUpgrade& table = *Table(state, "chef", "CollectCapacity");
    ASSERT_EQ(table.upgrades.size(), 5u);
    EXPECT_EQ(table.upgrades[0]->cost.currency, catalogue.money);
    EXPECT_EQ(table.upgrades[4], CatalogueTable().upgrades[4]);
    EXPECT_EQ(Table(state, "chef", "DropDuration"), nullptr);
}

// Hire is applied first and creates the Count table with amount 100 and value 1.0. Count then
// overwrites the amount with 150, keeps the value because it gives none, and appends 250. The
// result is true although the save had no Count table, because one exists by the time Count is
// merged.
TEST_F(MatchTest, HireAndCountBothLandInCount) {
    IdleState state = SavedState(2, 1);
    SetRemote("chef", IdleRemotePropertyType::Hire, Levels({{1, {100, std::nullopt, 1.0f}}}));
    SetRemote("chef", IdleRemotePropertyType::Count,
              Levels({{1, {150, std::nullopt, std::nullopt}}, {2, {250, std::nullopt, 2.0f}}}));
    EXPECT_TRUE(state.MatchWithRemoteData(catalogue.characters()));  // Count merged into Hire's table
    CharacterLevelUpgrade& table = *Table(state, "chef", "Count");
    ASSERT_EQ(table.upgrades.size(), 2u);
    EXPECT_EQ(table.upgrades[0]->cost.amount, 150);
    EXPECT_EQ(table.upgrades[0]->value, 1.0f);
    EXPECT_EQ(table.upgrades[1]->cost.amount, 250);
}

TEST_F(MatchTest, MutualCharactersGetACopyAndOneWithoutARecordIsSkipped) {
    auto ghost = catalogue.MakeCharacter("ghost", 1);
    catalogue.chef->mutualItems = {ghost, catalogue.worker};
    IdleState state = SavedState(2, 1);
    // Asking for the worker's data creates its record, which the copy needs. The ghost gets none,
    // so it is logged once and passed over.
    state.GetCharacterDataBy(catalogue.worker);
    SetRemote("chef", IdleRemotePropertyType::Capacity, Levels({{1, {100, std::nullopt, std::nullopt}}}));
    engine::LogCapture log;
    EXPECT_TRUE(state.MatchWithRemoteData(catalogue.characters()));
    EXPECT_EQ(log.Count("ghost"), 1);
    CharacterLevelUpgrade& chef = *Table(state, "chef", "CollectCapacity");
    CharacterLevelUpgrade& worker = *Table(state, "worker", "CollectCapacity");
    EXPECT_EQ(worker.currentLevel, 1);
    ASSERT_EQ(worker.upgrades.size(), 2u);
    // The copy is shallow: each character has its own table and current level, but the upgrade
    // entries are the same objects, so a price change on one would show on both.
    EXPECT_EQ(worker.upgrades[0], chef.upgrades[0]);
    EXPECT_EQ(worker.upgrades[0]->cost.amount, 100);
    worker.currentLevel = 2;
    EXPECT_EQ(chef.currentLevel, 1);  // a copy of the tables, not the same tables
}

TEST_F(MatchTest, WalletSavesOnlyWhenTheMergeChangedATable) {
    IdleState saved = SavedState(2, 1);
    ASSERT_TRUE(store().Save("V1_Inventory", saved, "V1_Inventory"));
    engine::GameObject* go = engine::GameObject::Create("Wallet");
    // Kept inactive so the references are filled in before the wallet wakes and reads them.
    go->SetActive(false);
    auto* refs = go->AddComponent<IdleReferences>();
    refs->moneyCurrency = catalogue.money;
    refs->currencies = catalogue.currencies();
    refs->characters = catalogue.characters();
    auto* wallet = go->AddComponent<IdleInventory>();
    engine::LogCapture log;  // no splash here
    go->SetActive(true);

    // Counting starts after activation, so writes made while the wallet wakes are left out. The
    // reference follows the running count.
    auto& writes = CountWrites();
    SetRemote("chef", IdleRemotePropertyType::MovementSpeed, Levels({{1, {5, std::nullopt, 7.0f}}}));
    wallet->LoadRemoteConfig();
    // The speed levels had no saved table to merge into, so the new table exists in memory but
    // nothing is written.
    EXPECT_EQ(writes, 0);
    SetRemote("chef", IdleRemotePropertyType::Capacity, Levels({{1, {99, std::nullopt, std::nullopt}}}));
    wallet->LoadRemoteConfig();
    // The speed block is still configured and is merged again along with capacity, yet one load
    // makes a single write.
    EXPECT_EQ(writes, 1);
    // Read back from the store, not from the wallet, to show that the merged price was really
    // written.
    IdleState reloaded = store().Load("V1_Inventory", "V1_Inventory", IdleState{});
    EXPECT_EQ(Table(reloaded, "chef", "CollectCapacity")->upgrades[0]->cost.amount, 99);
}

}  // namespace
}  // namespace game_state_testing

/*
 * Checks the rules of the upgrade catalogue: which table entry belongs to a level, when a cost
 * counts as paid, what copies share, and how remote values become entry fields. The level cases
 * run against two table types through one template, so both have to obey the same rules. Float
 * conversion is tested on its own and again through building entries, whose capacities are whole
 * numbers.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "game/state/catalogue/BuildingLevelUpgrade.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"
#include "game/state/catalogue/FloatToInt.h"
#include "game/state/saved/BuildingPersistData.h"

namespace game_state_testing {
namespace {

using Data::BuildingPersistData;

// One level and the answers expected from a table of three entries, including levels outside the
// table.
struct LevelCase {
    int level;
    bool isMax;
    int current;  // 1-based entry, 0 for none
    int next;
};

class LevelTableTest : public ::testing::TestWithParam<LevelCase> {};

// Works on a plain upgrade list and on a saved building record alike, since both offer the same
// upgrades, level checks and lookups.
template <typename Table>
void ExpectLevels(const Table& table, const LevelCase& c) {
    EXPECT_EQ(table.IsMaxLevel(), c.isMax);
    // Finds an entry by pointer identity and returns its 1-based position, or 0 if it is not in
    // the table.
    auto entryIndex = [&](const auto& entry) -> int {
        for (size_t i = 0; i < table.upgrades.size(); ++i)
            if (table.upgrades[i] == entry) return static_cast<int>(i) + 1;
        return 0;
    };
    EXPECT_EQ(entryIndex(table.CurrentUpgrade()), c.current);
    // Position 0 could also mean an object from outside the table, so the null check makes sure
    // that no entry was returned at all.
    EXPECT_EQ(c.current == 0, table.CurrentUpgrade() == nullptr);
    EXPECT_EQ(entryIndex(table.NextUpgrade()), c.next);
    EXPECT_EQ(c.next == 0, table.NextUpgrade() == nullptr);
}

TEST_P(LevelTableTest, ThreeEntriesAtEachLevel) {
    const LevelCase& c = GetParam();
    LevelUpgradeList<CharacterItemUpgrade> list;
    BuildingPersistData record;
    for (int i = 0; i < 3; ++i) {
        list.upgrades.push_back(std::make_shared<CharacterItemUpgrade>());
        record.upgrades.push_back(std::make_shared<BuildingLevelUpgrade>());
    }
    // The level is written directly into the field, which lets the cases reach values such as -1
    // and 4.
    list.currentLevel = c.level;
    record.currentLevel = c.level;
    ExpectLevels(list, c);
    ExpectLevels(record, c);
}

// Level n has entry n as current and n + 1 as next: level 0 has no current entry, and level 3 has
// no next. Levels -1 and 4 give null for both. Level 4 is not reported as max either, so
// IsMaxLevel does not mean "at or past the end".
INSTANTIATE_TEST_SUITE_P(Levels, LevelTableTest,
                         ::testing::Values(LevelCase{-1, false, 0, 0}, LevelCase{0, false, 0, 1},
                                           LevelCase{1, false, 1, 2}, LevelCase{3, true, 3, 0},
                                           LevelCase{4, false, 0, 0}));

TEST(BuildingLevelUpgradeTest, OnlyCurrencyAndRewardedCanComplete) {
    struct Case {
        CostType type;
        int amount, paid, reward, paidReward;
        bool completed;
    };
    // Paying 150 for a cost of 100 still completes it, while 99 does not. Free, Diamond and Both
    // stay incomplete even when the paid amounts reach the required ones.
    const Case cases[] = {
        {CostType::Currency, 100, 100, 0, 0, true}, {CostType::Currency, 100, 150, 0, 0, true},
        {CostType::Currency, 100, 99, 0, 0, false}, {CostType::Rewarded, 0, 0, 2, 2, true},
        {CostType::Rewarded, 0, 0, 2, 1, false},    {CostType::Free, 0, 10, 0, 10, false},
        {CostType::Diamond, 5, 5, 0, 0, false},     {CostType::Both, 5, 5, 1, 1, false},
    };
    for (const Case& c : cases) {
        BuildingLevelUpgrade entry;
        entry.cost.costType = c.type;
        entry.cost.amount = c.amount;
        entry.cost.paidAmount = c.paid;
        entry.cost.rewardAmount = c.reward;
        entry.cost.paidRewardAmount = c.paidReward;
        EXPECT_EQ(entry.IsCompleted(), c.completed) << static_cast<int>(c.type) << " paid " << c.paid;
    }
}

TEST(CostTest, CopiesAreIndependentAndFibMultiplies) {
    Cost original;
    original.amount = 100;
    Cost copy = original;
    copy.paidAmount = 60;
    EXPECT_EQ(original.RemainingAmount(), 100);
    EXPECT_EQ(copy.RemainingAmount(), 40);
    // The remainder is the amount minus what was paid, without a floor at zero: 100 - 130 gives
    // -30, so callers must expect negative values after an overpayment.
    copy.paidAmount = 130;
    EXPECT_EQ(copy.RemainingAmount(), -30);
    EXPECT_EQ(Cost::Fib(50, 2), 150);
}

TEST(CharacterLevelUpgradeTest, CopySharesEntryObjects) {
    CharacterLevelUpgrade table = MakeTable(2, MakeCurrency("money"));
    table.currentLevel = 1;
    CharacterLevelUpgrade copy = table;
    EXPECT_EQ(copy.currentLevel, 1);
    // Copying duplicates the list of shared pointers, not the entries behind them. A value changed
    // through the copy therefore shows in the original, while an entry appended to the copy does
    // not.
    copy.upgrades[0]->value = 99.0f;
    EXPECT_EQ(table.upgrades[0]->value, 99.0f);
    copy.upgrades.push_back(std::make_shared<CharacterItemUpgrade>());
    EXPECT_EQ(table.upgrades.size(), 2u);  // the list itself is new
}

TEST(FloatToIntTest, TruncatesInRangeAndKeepsTheFieldOtherwise) {
    engine::LogCapture log;
    struct Case {
        float value;
        int expected;
        bool converted;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The float 2147483648 is one more than the largest int and is refused, while its negative is
    // exactly the smallest int and converts. That int is written as -2147483647 - 1 because
    // 2147483648 does not fit in an int literal.
    const Case cases[] = {
        {12.9f, 12, true},         {-3.7f, -3, true},   {-2147483648.0f, -2147483647 - 1, true},
        {2147483648.0f, 7, false}, {inf, 7, false},     {-inf, 7, false},
        {std::nanf(""), 7, false}, {-3.0e9f, 7, false},
    };
    for (const Case& c : cases) {
        // Starting from 7 shows that a refused value leaves the target as it was. The five refused
        // cases account for the five warnings.
        int target = 7;
        EXPECT_EQ(TryTruncateToInt(c.value, target, "test"), c.converted) << c.value;
        EXPECT_EQ(target, c.expected) << c.value;
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 5);
}

TEST(RemoteEntryTest, BuildsCostsAndValuesFromRemoteLevels) {
    auto money = MakeCurrency("money");
    // No cost type is given, so the entry falls back to Both and takes 100 as its amount; the
    // absent value becomes 0. For the Rewarded item, the 200 goes into the reward amount instead.
    RemoteConfigs::IdleRemoteItem plain{100, std::nullopt, std::nullopt};
    RemoteConfigs::IdleRemoteItem rewarded{200, CostType::Rewarded, 4.5f};
    CharacterItemUpgrade a(plain, money);
    CharacterItemUpgrade b(rewarded, money);
    EXPECT_EQ(a.cost.costType, CostType::Both);
    EXPECT_EQ(a.cost.amount, 100);
    EXPECT_EQ(a.cost.rewardAmount, 0);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(a.cost.currency, money);
    EXPECT_EQ(b.cost.rewardAmount, 200);
    EXPECT_EQ(b.value, 4.5f);

    using RemoteConfigs::IdleRemotePropertyType;
    // The property type decides which field receives the value: 8.9 is cut to 8 for the output
    // capacity, and the duration keeps its default of 1.
    BuildingLevelUpgrade capacity(IdleRemotePropertyType::OutputCapacity, {1, std::nullopt, 8.9f}, money);
    EXPECT_EQ(capacity.outputCapacity, 8);
    EXPECT_EQ(capacity.produceDuration, 1.0f);
    engine::LogCapture log;
    // Infinity cannot be converted to an int, so the input capacity keeps its initial 0.
    BuildingLevelUpgrade huge(IdleRemotePropertyType::InputCapacity,
                              {1, std::nullopt, std::numeric_limits<float>::infinity()}, money);
    EXPECT_EQ(huge.inputCapacity, 0);
    BuildingLevelUpgrade duration(IdleRemotePropertyType::ProduceDuration, {1, std::nullopt, 2.5f}, money);
    EXPECT_EQ(duration.produceDuration, 2.5f);
    EXPECT_EQ(duration.inputCapacity, 0);
}

}  // namespace
}  // namespace game_state_testing

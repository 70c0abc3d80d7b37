/*
 * Follows fetched key and text pairs on their way to upgrade entries. A parser cuts the id out of
 * a key, reads the lvl_N objects of its text into levels, and groups those by id and property
 * type; the conversions and the upgrade constructors then turn a property's levels into entries
 * with costs and values. Tests that change the id pattern do so on a parser of their own, since
 * Instance() is shared and a changed pattern would reach the other tests.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/catalogue/BuildingLevelUpgrade.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"
#include "game/state/remote/BuildingConfigParser.h"
#include "game/state/remote/CharacterConfigParser.h"
#include "game/state/remote/RemotePropertyConversions.h"

namespace {

using namespace ZorvStudio::RemoteConfigs;
using namespace ZorvStudio::RemoteConfigs::Parser;
using ZorvStudio::ArcadeIdleSystem::BuildingLevelUpgrade;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::Currency;

TEST(RemoteConfigParser, ParseIdTakesTheGreedyMatchAfterThePrefix) {
    struct Case {
        const IRemoteConfigParser& parser;
        std::string key;
        std::optional<std::string> id;
    };
    const BuildingConfigParser buildings;
    const CharacterConfigParser characters;
    // The match runs from the prefix to the last known suffix, so an id may hold underscores or
    // even the word building: building_worker1x2_building_buy gives worker1x2_building. A bare
    // _capacity marks a character but not a building, whose capacities are input_capacity and
    // output_capacity.
    const Case cases[] = {
        {buildings, "building_A_B_input_capacity", "A_B"},
        {buildings, "building_X_buy", "X"},
        {buildings, "building_X_produce_duration", "X"},
        {buildings, "building_X_output_capacity", "X"},
        {buildings, "building_X_capacity", std::nullopt},
        {buildings, "building_worker1x2_building_buy", "worker1x2_building"},
        {buildings, "character_X_hire", std::nullopt},
        {buildings, "rwPizzaAmount", std::nullopt},
        {characters, "character_X_capacity", "X"},
        {characters, "character_X_hire", "X"},
        {characters, "character_X_movement_speed", "X"},
        {characters, "character_X_stack_duration", "X"},
        {characters, "character_X_count", std::nullopt},
        {characters, "character_chef_two_hire", "chef_two"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parser.ParseId(c.key), c.id) << c.key;
}

TEST(RemoteConfigParser, AnEmptyPatternIsAnError) {
    BuildingConfigParser parser;
    parser.SetRegexId("");
    try {
        parser.ParseId("building_X_buy");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RegexId cannot be empty");
    }
    // The bulk calls do not pass this error on: with the same pattern they give an empty result.
    EXPECT_TRUE(parser.ParseIdList({{"building_X_buy", "{}"}}).empty());
    EXPECT_TRUE(parser.Create({{"building_X_buy", R"({"lvl_1":{"cost":1}})"}}).empty());
}

TEST(RemoteConfigParser, APatternWithoutLookBehindIsSearchedAsItIs) {
    BuildingConfigParser parser;
    // The run of letters cannot cross an underscore and must stand right before _buy, so building
    // is passed over and shop is found.
    parser.SetRegexId("[a-z]+(?=_buy)");
    EXPECT_EQ(parser.ParseId("building_shop_buy"), "shop");
}

TEST(RemoteConfigParser, ParseIdListGivesEachIdOnce) {
    // X is named by two keys but listed once; Z has only a bare capacity key, which gives a
    // building no id.
    const RemoteValues remotes = {{"building_X_buy", "{}"},
                                  {"building_X_input_capacity", "{}"},
                                  {"building_Y_produce_duration", "{}"},
                                  {"building_Z_capacity", "{}"},
                                  {"", "{}"}};
    EXPECT_EQ(BuildingConfigParser::Instance().ParseIdList(remotes), (std::vector<std::string>{"X", "Y"}));
}

TEST(RemoteConfigParser, CreateReadsLevelsAndTurnsThemIntoEntries) {
    const RemoteValues remotes = {
        {"character_X_hire", R"({"lvl_1":{"cost":100},"lvl_2":{"cost":200,"cost_type":"rewarded"}})"},
        {"character_X_capacity", R"({"lvl_1":{"value":12}})"},
    };
    IdleRemoteItems items = CharacterConfigParser::Instance().Create(remotes);
    ASSERT_EQ(items.size(), 1u);
    const IdleRemoteLevels* hire = items.TryGetPropertyLevels("X", IdleRemotePropertyType::Hire);
    const IdleRemoteLevels* capacity = items.TryGetPropertyLevels("X", IdleRemotePropertyType::Capacity);
    ASSERT_TRUE(hire && capacity);
    EXPECT_EQ(hire->size(), 2u);
    EXPECT_EQ(capacity->size(), 1u);
    EXPECT_EQ(capacity->Find(1)->value, 12.0f);

    auto money = std::make_shared<Currency>();
    CharacterLevelUpgrade entries(*hire, money);
    ASSERT_EQ(entries.upgrades.size(), 2u);
    // Level 1 names no cost_type, so it falls to Both.
    EXPECT_EQ(entries.upgrades[0]->cost.costType, CostType::Both);
    EXPECT_EQ(entries.upgrades[0]->cost.amount, 100);
    EXPECT_EQ(entries.upgrades[0]->cost.currency, money);
    EXPECT_EQ(entries.upgrades[1]->cost.costType, CostType::Rewarded);
    EXPECT_EQ(entries.upgrades[1]->cost.amount, 200);
    // The remote cost fills both amounts, 200 here, and a level without a value gets 0.
    EXPECT_EQ(entries.upgrades[1]->cost.rewardAmount, 200);
    EXPECT_EQ(entries.upgrades[1]->value, 0.0f);
}

TEST(RemoteConfigParser, LevelNamesAreReadInDocumentOrder) {
    // Levels keep the order of the text, not numeric order: 3, 1, 0. lvl_x and lvl_-1 are skipped
    // as they give no level of zero or more, and lvl_3 with a trailing space neither replaces cost
    // 3 with 33 nor adds another level.
    auto levels = CharacterConfigParser::Instance().CreateProperty(
        IdleRemotePropertyType::Hire,
        engine::Json(R"({"lvl_3":{"cost":3},"lvl_x":{"cost":9},"lvl_1":{"cost":1},"lvl_3 ":{"cost":33},
                        "lvl_-1":{"cost":-1},"lvl_0":{"cost":0}})"));
    ASSERT_TRUE(levels.has_value());
    const IdleRemoteLevels& read = *levels->Find(IdleRemotePropertyType::Hire);
    std::vector<std::pair<int, int>> order;
    for (const auto& [level, item] : read) order.emplace_back(level, *item.cost);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 3}, {1, 1}, {0, 0}}));
}

TEST(RemoteConfigParser, CreatePropertyOnEmptyAndBrokenTables) {
    const auto& parser = BuildingConfigParser::Instance();
    // No value and an empty value mean different things: {} and null give no property at all,
    // while text that is not JSON gives a dictionary without entries.
    EXPECT_FALSE(parser.CreateProperty(IdleRemotePropertyType::Buy, engine::Json("{}")).has_value());
    EXPECT_FALSE(parser.CreateProperty(IdleRemotePropertyType::Buy, engine::Json("null")).has_value());
    auto broken = parser.CreateProperty(IdleRemotePropertyType::Buy, engine::Json("not json"));
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->empty());
    // The table may also come as a parsed object in place of a string holding its text.
    auto object = parser.CreateProperty(IdleRemotePropertyType::Buy, engine::Json::parse(R"({"lvl_2":{"cost":5}})"));
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->Find(IdleRemotePropertyType::Buy)->Find(2)->cost, 5);
}

TEST(RemoteConfigParser, AKnownIdBringsInEveryPropertyOfIt) {
    const RemoteValues remotes = {
        {"building_X_buy", R"({"lvl_1":{"cost":10}})"},
        {"building_X_count", R"({"lvl_1":{"value":2}})"},
        {"building_X_income", R"({"lvl_1":{"value":3}})"},
        {"building_X_input_capacity", "not json"},
        {"building_X_output_capacity", R"({"lvl_1":{"value":7.9}})"},
    };
    // All five keys land under X. The input_capacity text does not parse, yet its property stays
    // present with no levels, so finding a property is no proof that it has any.
    IdleRemoteItems items = BuildingConfigParser::Instance().Create(remotes);
    ASSERT_EQ(items.size(), 1u);
    const IdleRemotePropertyDictionary& x = *items.Find("X");
    std::vector<IdleRemotePropertyType> types;
    for (const auto& [type, levels] : x) types.push_back(type);
    // The types come in an order of their own: count and income precede both capacities in the
    // input but follow them here.
    EXPECT_EQ(types,
              (std::vector<IdleRemotePropertyType>{IdleRemotePropertyType::Buy, IdleRemotePropertyType::InputCapacity,
                                                   IdleRemotePropertyType::OutputCapacity,
                                                   IdleRemotePropertyType::Count, IdleRemotePropertyType::Income}));
    EXPECT_TRUE(x.Find(IdleRemotePropertyType::InputCapacity)->empty());  // the table that is not JSON
    EXPECT_TRUE(items.HasPropertyType(IdleRemotePropertyType::Income));
    EXPECT_FALSE(items.HasPropertyType(IdleRemotePropertyType::Hire));
    EXPECT_EQ(items.TryGetPropertyLevels("Y", IdleRemotePropertyType::Buy), nullptr);
    EXPECT_EQ(items.TryGetPropertyLevels("X", IdleRemotePropertyType::Hire), nullptr);
}

TEST(RemoteConfigParser, TryAddReplacesATypesLevels) {
    IdleRemotePropertyDictionary dictionary;
    IdleRemoteLevels old;
    old.TryAdd(1, IdleRemoteItem{1, std::nullopt, std::nullopt});
    old.TryAdd(2, IdleRemoteItem{2, std::nullopt, std::nullopt});
    dictionary.Set(IdleRemotePropertyType::Hire, old);
    IdleRemotePropertyDictionary other;
    other[IdleRemotePropertyType::Hire].TryAdd(5, IdleRemoteItem{5, std::nullopt, std::nullopt});
    // Despite its name this overwrites: the levels for Hire are taken whole from other, so 1 and 2
    // are gone and just 5 is left.
    dictionary.TryAdd(IdleRemotePropertyType::Hire, other);
    const IdleRemoteLevels& levels = *dictionary.Find(IdleRemotePropertyType::Hire);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels.Find(5)->cost, 5);
}

TEST(RemotePropertyConversions, MapBetweenPropertyAndUpgradeTypes) {
    using P = IdleRemotePropertyType;
    using C = CharacterLevelUpgradeType;
    // Several properties share a target, so the mapping cannot be reversed: Hire goes to Count and
    // would come back as Count, and Buy would come back as Capacity.
    const std::pair<P, C> toUpgrade[] = {
        {P::Buy, C::CollectCapacity},
        {P::Capacity, C::CollectCapacity},
        {P::InputCapacity, C::CollectCapacity},
        {P::OutputCapacity, C::CollectCapacity},
        {P::ProduceDuration, C::CollectCapacity},
        {P::Hire, C::Count},
        {P::Count, C::Count},
        {P::MovementSpeed, C::MovementSpeed},
        {P::StackDuration, C::CollectDuration},
        {P::Income, C::ProfitUp},
    };
    for (const auto& [property, upgrade] : toUpgrade)
        EXPECT_EQ(ToCharacterLevelUpgradeType(property), upgrade) << static_cast<int>(property);
    const std::pair<C, P> toProperty[] = {
        {C::MovementSpeed, P::MovementSpeed},
        {C::CollectDuration, P::StackDuration},
        {C::Count, P::Count},
        {C::ProfitUp, P::Income},
        {C::CollectCapacity, P::Capacity},
        {C::DropDuration, P::Capacity},
    };
    for (const auto& [upgrade, property] : toProperty)
        EXPECT_EQ(ToPropertyType(upgrade), property) << static_cast<int>(upgrade);
}

TEST(BuildingLevelUpgradeFromRemote, SetsOnlyThePropertyItNames) {
    auto money = std::make_shared<Currency>();
    const IdleRemoteItem capacity{50, CostType::Rewarded, 7.9f};
    // 7.9 is cut to 7, not rounded. The other fields keep their starting values, 0 for a capacity
    // and 1 for the duration, and the cost of 50 goes into both amounts.
    BuildingLevelUpgrade output(IdleRemotePropertyType::OutputCapacity, capacity, money);
    EXPECT_EQ(output.outputCapacity, 7);
    EXPECT_EQ(output.inputCapacity, 0);
    EXPECT_EQ(output.produceDuration, 1.0f);
    EXPECT_EQ(output.cost.amount, 50);
    EXPECT_EQ(output.cost.rewardAmount, 50);
    EXPECT_EQ(output.cost.currency, money);

    // With no value the duration stays at 1; it does not become 0 as a character entry's value
    // does.
    BuildingLevelUpgrade duration(IdleRemotePropertyType::ProduceDuration, IdleRemoteItem{}, money);
    EXPECT_EQ(duration.produceDuration, 1.0f);
    EXPECT_EQ(duration.cost.costType, CostType::Both);
    EXPECT_EQ(duration.cost.amount, 0);

    // Buy names none of these fields, so its value of 3 reaches none of them.
    BuildingLevelUpgrade buy(IdleRemotePropertyType::Buy, IdleRemoteItem{5, std::nullopt, 3.0f}, money);
    EXPECT_EQ(buy.produceDuration, 1.0f);
    EXPECT_EQ(buy.inputCapacity, 0);
    EXPECT_EQ(buy.outputCapacity, 0);
}

TEST(BuildingLevelUpgradeFromRemote, CapacitiesOutsideIntKeepTheirDefault) {
    engine::LogCapture log;
    auto money = std::make_shared<Currency>();
    // Infinity has no int form, and casting it would be undefined behaviour; the constructor keeps
    // 0 and logs one warning instead.
    BuildingLevelUpgrade huge(IdleRemotePropertyType::InputCapacity,
                              IdleRemoteItem{std::nullopt, std::nullopt, std::numeric_limits<float>::infinity()},
                              money);
    EXPECT_EQ(huge.inputCapacity, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

}  // namespace

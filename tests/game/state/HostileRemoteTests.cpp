// Remote level tables made to hurt: long keys, bad members, deep values.
#include <gtest/gtest.h>

#include <string>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "game/state/remote/BuildingConfigParser.h"
#include "game/state/remote/CharacterConfigParser.h"
#include "game/state/remote/RemoteConfigData.h"

namespace game_state_testing {
namespace {

using RemoteConfigs::IdleRemotePropertyType;
using RemoteConfigs::RemoteConfigData;
using RemoteConfigs::Parser::BuildingConfigParser;
using RemoteConfigs::Parser::CharacterConfigParser;

std::string Repeat(const std::string& part, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

TEST(HostileRemoteKeysTest, LongKeysParseWithoutBacktracking) {
    const size_t n = 64 * 1024;
    struct Case {
        const char* name;
        std::string key;
        // Empty when the key doesn't count as a building key.
        std::optional<std::string> id;
    };
    // An ending can take in the word before it. In "many words" it is "_input_capacity", which
    // leaves 32767 times "x_" and a final "x". In "endings only" the last two of 7281 repeats form
    // the ending, so 7279 stay in the id. Text ahead of the first "building_" is skipped, as in
    // "xbuilding_", and a match stays within one line.
    const Case cases[] = {
        {"underscores", "building_" + std::string(n, '_'), std::nullopt},
        {"4 KB of underscores", std::string(4096, '_'), std::nullopt},
        {"long id", "building_" + std::string(n, 'a') + "_buy", std::string(n, 'a')},
        {"many words", "building_" + Repeat("x_", n / 2) + "input_capacity", Repeat("x_", n / 2 - 1) + "x"},
        {"prefix again and again", Repeat("building_", n / 9), std::nullopt},
        {"endings only", "building_" + Repeat("_capacity", n / 9), Repeat("_capacity", n / 9 - 2)},
        {"prefix inside the id", "building_building_x_buy", std::string("building_x")},
        {"the last ending wins", "xbuilding_a_b_speed_c_duration", std::string("a_b_speed")},
        {"lines", Repeat("building_a\n", n / 11) + "building_b_buy", std::string("b")},
        {"id on the first line", "building_a_buy\n" + std::string(n, '_'), std::string("a")},
    };
    const BuildingConfigParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parser.ParseId(c.key) == c.id);  // not printed: the keys are 64 KB
    }
    EXPECT_TRUE(CharacterConfigParser().ParseId("character_" + std::string(n, 'c') + "_hire") == std::string(n, 'c'));
}

TEST(HostileRemoteKeysTest, LongLevelNamesAndDeepValuesAreRead) {
    const CharacterConfigParser parser;
    // The key is 16384 times "lvl_" followed by 3, and it still has to read as level 3. The table
    // is passed as a JSON string, so the parser has to parse the text inside it.
    const std::string lvls = Repeat("lvl_", 16 * 1024);
    auto dictionary =
        parser.CreateProperty(IdleRemotePropertyType::Hire, engine::Json(R"({")" + lvls + R"(3":{"cost":1}})"));
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_NE(dictionary->Find(IdleRemotePropertyType::Hire)->Find(3), nullptr);

    engine::LogCapture log;
    // 100000 brackets that are never closed. The depth limit has to stop the parser before nesting
    // like this can exhaust the stack; the result is an empty dictionary and one error, not a
    // missing result.
    const std::string deep = R"({"lvl_1":)" + std::string(100000, '[') + "}";
    dictionary = parser.CreateProperty(IdleRemotePropertyType::Hire, engine::Json(deep));
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_TRUE(dictionary->empty());
    EXPECT_EQ(log.Count("nests deeper than 64", engine::LogLevel::Error), 1);
}

TEST(HostileRemoteRowsTest, OneBadRowLeavesThePropertyEmpty) {
    // The rows cover text that is no number, an unknown cost type, a wrong type and numbers out of
    // range: 1e300 doesn't fit an int, and 1e39 is past the largest float, about 3.4e38.
    const char* badRows[] = {
        R"({"cost":"abc"})",   R"({"cost_type":"gold","cost":5})",
        R"({"value":"lots"})", R"({"cost":1e300})",
        R"({"value":1e39})",   R"({"cost":[1]})",
    };
    const CharacterConfigParser parser;
    for (const char* row : badRows) {
        SCOPED_TRACE(row);
        engine::LogCapture log;
        // The bad row sits between two good ones, which shows that levels 1 and 3 are given up
        // with it. The character itself is still listed, without its hire levels.
        const std::string table = std::string(R"({"lvl_1":{"cost":100},"lvl_2":)") + row + R"(,"lvl_3":{"cost":300}})";
        auto items = parser.Create({{"character_chef_hire", table}});
        ASSERT_TRUE(items.Contains("chef"));
        EXPECT_EQ(items.TryGetPropertyLevels("chef", IdleRemotePropertyType::Hire), nullptr);
        EXPECT_EQ(log.Count("Remote level table \"hire\"", engine::LogLevel::Error), 1);
    }
    // Null is absent and text of a number is a number: those rows read.
    auto items =
        parser.Create({{"character_chef_hire", R"({"lvl_1":{"cost":null,"value":2},"lvl_2":{"cost":"150"}})"}});
    const auto* levels = items.TryGetPropertyLevels("chef", IdleRemotePropertyType::Hire);
    ASSERT_NE(levels, nullptr);
    // A null cost stays unset, which is different from a cost of 0.
    EXPECT_EQ(levels->Find(1)->cost, std::nullopt);
    EXPECT_EQ(levels->Find(2)->cost, 150);
}

class HostileRemoteMergeTest : public WalletTest {};

TEST_F(HostileRemoteMergeTest, ATypoInOneRowNeverMakesAFreeLevel) {
    MakeWallet();
    engine::LogCapture log;
    RemoteConfigData::Initialize(
        {{"character_chef_capacity", R"({"lvl_1":{"cost":7,"value":99},"lvl_4":{"cost":"seven","value":98}})"}},
        engine::Json::object());
    auto record = IdleInventory::GetCharacterData(catalogue.chef);
    for (const auto& entry : record->upgrades.Find("CollectCapacity")->upgrades) {
        ASSERT_NE(entry, nullptr);
        EXPECT_GT(entry->cost.amount, 0);
    }
}

}  // namespace
}  // namespace game_state_testing

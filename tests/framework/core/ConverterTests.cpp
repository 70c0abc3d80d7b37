/*
 * Feeds JSON values to the dictionary, enum and string-list converters and checks what ends up in
 * the target. The dictionary and enum tests mostly go through Remote::Apply, whose fields start at
 * known defaults, so a refused value shows as an unchanged field. The string-list converter
 * reports bad input by exception instead, so its test compares messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/EnumNames.h"
#include "framework/core/converters/DictionaryConverter.h"
#include "framework/core/converters/EnumConverter.h"
#include "framework/core/converters/StringListConverter.h"

using engine::FieldRead;
using engine::Json;
using namespace ZorvStudio;

namespace convertertest {

enum class RewardType { FreeCash = 0, FreeDiamond = 1, Ticket = 2 };
ZS_JSON_ENUM(RewardType, {RewardType::FreeCash, "free_cash"}, {RewardType::FreeDiamond, "free_diamond"},
             {RewardType::Ticket, "ticket"})

// Stand-in for the remote record: one table, one enum, one plain value.
struct Remote {
    // Must stay equal to the defaults map in BadTablesKeepTheirValueAndTheRestApplies, which
    // stands for "field untouched" there.
    std::map<std::string, int> dailyRewards{{"day1", 100}, {"day2", 200}};
    // Starts at a non-zero enumerator, so a failed read that reset the field would show as
    // FreeCash instead of passing as kept.
    RewardType reward = RewardType::Ticket;
    int delay = 5;

    // The table is read first and the delay last, so a correct delay proves that a refused table
    // did not stop the fields after it.
    void Apply(const Json& doc) {
        DictionaryConverter::ReadField(doc, "daily_rewards", dailyRewards);
        EnumConverter::ReadField(doc, "reward", reward);
        engine::ReadField(doc, "delay", delay);
    }
};

}  // namespace convertertest

namespace {

using convertertest::Remote;
using convertertest::RewardType;

TEST(DictionaryConverterTest, BadTablesKeepTheirValueAndTheRestApplies) {
    struct Case {
        const char* what;
        // Json("...") holds a JSON string whose content is the table, while Json::parse gives a
        // real object or array. Only the string form is accepted.
        Json table;
        std::map<std::string, int> expected;
    };
    const std::map<std::string, int> defaults{{"day1", 100}, {"day2", 200}};
    const std::vector<Case> cases = {
        {"JSON text", Json(R"({"day1": 5})"), {{"day1", 5}}},
        {"empty object text", Json("{}"), {}},
        {"not JSON", Json("{day1: 5"), defaults},
        {"wrong shape", Json(R"({"day1": "five"})"), defaults},
        {"an object, not text", Json::parse(R"({"day1": 5})"), defaults},
        {"an array, not text", Json::parse(R"([1, 2])"), defaults},
        {"a number", Json(3), defaults},
        {"nested 100,000 deep", Json(std::string(100000, '[')), defaults},
        {"a value past int", Json(R"({"day1": 1e300})"), defaults},
        {"an enum name quoted whole", Json(R"({"day1": ")" + std::string(100000, 'x') + R"("})"), defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Remote remote;
        // The delay is sent as the text "9" and expected as the number 9, so the plain field read
        // has to convert numeric text.
        remote.Apply(Json{{"daily_rewards", c.table}, {"delay", "9"}});
        EXPECT_EQ(remote.dailyRewards, c.expected);
        EXPECT_EQ(remote.delay, 9);
    }
}

TEST(DictionaryConverterTest, OnlyTooDeepATableIsLogged) {
    std::map<std::string, int> table{{"day1", 1}};
    engine::LogCapture log;
    EXPECT_FALSE(DictionaryConverter::Read(Json("{day1"), table));
    EXPECT_TRUE(log.entries().empty());
    // 65 opening braces are one level past the limit of 64 named in the warning. The merely
    // malformed text above fails without a log entry.
    EXPECT_FALSE(DictionaryConverter::Read(Json(std::string(65, '{')), table));
    EXPECT_EQ(log.Count("nests deeper than 64", engine::LogLevel::Warning), 1);
    EXPECT_EQ(table.at("day1"), 1);
}

TEST(DictionaryConverterTest, WritesOrdinaryJson) {
    std::map<std::string, int> table{{"a", 1}};
    EXPECT_EQ(DictionaryConverter::Write(table).dump(), R"({"a":1})");
}

TEST(EnumConverterTest, NamesAndListedNumbersReadOthersKeepTheValue) {
    struct Case {
        Json token;
        RewardType expected;
    };
    // 0 is the number of a listed enumerator and reads as FreeCash, but 7 is not listed.
    // "FreeDiamond" is the C++ identifier rather than the JSON name, so it is refused too.
    for (const Case& c : {Case{"free_diamond", RewardType::FreeDiamond}, Case{0, RewardType::FreeCash},
                          Case{"FreeDiamond", RewardType::Ticket}, Case{"golden", RewardType::Ticket},
                          Case{7, RewardType::Ticket}, Case{Json::array(), RewardType::Ticket}}) {
        SCOPED_TRACE(c.token.dump());
        Remote remote;
        remote.Apply(Json{{"reward", c.token}});
        EXPECT_EQ(remote.reward, c.expected);
    }
    EXPECT_EQ(EnumConverter::Write(RewardType::FreeCash), Json("free_cash"));
}

TEST(StringListConverterTest, ReadsTextAndNamesAnyOtherToken) {
    EXPECT_EQ(StringListConverter::Read<std::vector<std::string>>(Json(R"(["a","b"])")),
              (std::vector<std::string>{"a", "b"}));
    struct Case {
        Json token;
        const char* message;
    };
    // The message ends with the token kind and its value. Arrays and null have no value part,
    // which is why their expected text ends in a space.
    for (const Case& c : {Case{Json(12), "Not an string of array: Integer 12"},
                          Case{Json(true), "Not an string of array: Boolean true"},
                          Case{Json::parse("[1]"), "Not an string of array: StartArray "},
                          Case{Json(), "Not an string of array: Null "}}) {
        try {
            StringListConverter::Read<std::vector<std::string>>(c.token);
            // Reached only when Read returned normally; without it a missing exception would let
            // the case pass.
            ADD_FAILURE() << "no error for " << c.token.dump();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(StringListConverter::Read<std::vector<int>>(Json("[1,")), std::invalid_argument);
    // Valid JSON with the wrong element type must throw too, but the exception type is left open
    // here.
    EXPECT_ANY_THROW(StringListConverter::Read<std::vector<int>>(Json(R"(["x"])")));
}

}  // namespace

/*
 * Checks the helpers that turn JSON into typed values and back: enum name tables, parsers for
 * text, reads of a single field, and whole records. They differ in strictness. TryConvert refuses
 * a record as soon as one member misfits, ReadLenient also takes numbers and bools written as
 * text, and ReadField leaves the target as it was when it cannot read. The tests share no mutable
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/LenientRead.h"
#include "tests/engine/storage/StoreTypes.h"

namespace engine {
namespace {

using storage_test::Building;
using storage_test::Character;
using storage_test::Kind;
using storage_test::SampleCharacter;
using storage_test::Vec3;

// The argument's type selects the table. The result is a reference, so the table has to outlive
// the call.
const EnumNames<Kind>& Names() { return ZsEnumNames(Kind{}); }

TEST(EnumNamesTest, MapsNamesAndValuesBothWaysAndNeverGuesses) {
    for (const auto& entry : Names().entries()) {
        EXPECT_EQ(Names().Name(entry.value), entry.name);
        EXPECT_EQ(Names().Value(entry.name), entry.value);
    }
    EXPECT_EQ(Names().Value("diamond"), Kind::Diamond);
    EXPECT_EQ(Names().Value("Diamond"), std::nullopt);
    EXPECT_EQ(Names().Value(""), std::nullopt);
    // Kind has gaps: 5 is Diamond but 3 is no member, so a check against the lowest and highest
    // number would not be enough.
    EXPECT_EQ(Names().Name(static_cast<Kind>(3)), std::nullopt);

    EXPECT_EQ(Names().Read(Json("money")), Kind::Money);
    EXPECT_EQ(Names().Read(Json(5)), Kind::Diamond);  // a member's number
    EXPECT_EQ(Names().Read(Json(3)), std::nullopt);   // a number that is no member
    EXPECT_EQ(Names().Read(Json(true)), std::nullopt);
    // The value is 2^64 - 4, which a cast to a signed 64-bit number would turn into -4. The
    // unsigned value has to be checked before any such cast.
    EXPECT_EQ(Names().Read(Json(~uint64_t{0} - 3)), std::nullopt);  // not -4 in disguise
}

TEST(EnumNamesTest, JsonUsesTheNamesAndRefusesUnknownOnes) {
    EXPECT_EQ(Json(Kind::Money).dump(), "\"money\"");
    EXPECT_EQ(Json(std::vector<Kind>{Kind::None, Kind::Diamond}).dump(), R"(["none","diamond"])");
    EXPECT_EQ(TryConvert<Kind>(Json("diamond")), Kind::Diamond);
    std::string error;
    EXPECT_EQ(TryConvert<Kind>(Json("gold"), error), std::nullopt);
    EXPECT_NE(error.find("unknown Kind name \"gold\""), std::string::npos);
    // Writing is as strict as reading: a value without a name throws and is not saved as a bare
    // number.
    EXPECT_THROW(Json(static_cast<Kind>(3)), std::invalid_argument);
}

TEST(LenientReadTest, TextToNumbersAndBools) {
    struct Case {
        const char* text;
        // An empty optional means that the parser has to refuse the text.
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    const Case cases[] = {
        {"55", 55, 55.0f, std::nullopt},
        {"  -7\t\n", -7, -7.0f, std::nullopt},
        {"+12", 12, 12.0f, std::nullopt},
        {"1.5", std::nullopt, 1.5f, std::nullopt},
        {"-.25", std::nullopt, -0.25f, std::nullopt},
        {"2e3", std::nullopt, 2000.0f, std::nullopt},
        {"1,5", std::nullopt, std::nullopt, std::nullopt},  // no locale's decimal comma
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"55abc", std::nullopt, std::nullopt, std::nullopt},
        {"5 5", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e39", std::nullopt, std::nullopt, std::nullopt},  // beyond float
        {"3000000000", std::nullopt, 3e9f, std::nullopt},    // beyond int
        {"true", std::nullopt, std::nullopt, true},
        {" False ", std::nullopt, std::nullopt, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"yes", std::nullopt, std::nullopt, std::nullopt},
        {"1", 1, 1.0f, std::nullopt},
    };
    // Each text goes through all three parsers, so a row also fixes what the other types refuse:
    // "1.5" is a float but not an int, and "1" is a number but not a bool.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.asInt);
        EXPECT_EQ(ParseFloat(c.text), c.asFloat);
        EXPECT_EQ(ParseBool(c.text), c.asBool);
    }
    // ParseInt refuses this text in the table above; it is past int but fits 64 bits.
    EXPECT_EQ(ParseInt64("3000000000"), int64_t{3000000000});
    // Compared exactly, so a parser that went through float and lost digits would fail.
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

TEST(LenientReadTest, JsonValuesOrTextOfThem) {
    EXPECT_EQ(ReadLenient<int>(Json(55)), 55);
    EXPECT_EQ(ReadLenient<int>(Json("55")), 55);
    // Stricter than get<int>(), which cuts 2.9 to 2 and reads true as 1. Here a fraction or a bool
    // is refused for an int.
    EXPECT_EQ(ReadLenient<int>(Json(1.5)), std::nullopt);
    EXPECT_EQ(ReadLenient<int>(Json(true)), std::nullopt);
    EXPECT_EQ(ReadLenient<int>(Json(int64_t{1} << 40)), std::nullopt);
    // 2^63 is one past the largest int64_t and is stored unsigned, so a signed comparison alone
    // would see a negative number.
    EXPECT_EQ(ReadLenient<int>(Json(uint64_t{1} << 63)), std::nullopt);
    EXPECT_EQ(ReadLenient<int64_t>(Json(int64_t{1} << 40)), int64_t{1} << 40);
    EXPECT_EQ(ReadLenient<float>(Json(2)), 2.0f);
    EXPECT_EQ(ReadLenient<float>(Json(1e300)), std::nullopt);
    EXPECT_EQ(ReadLenient<double>(Json("1e300")), 1e300);
    EXPECT_EQ(ReadLenient<bool>(Json("true")), true);
    EXPECT_EQ(ReadLenient<bool>(Json(1)), std::nullopt);
    EXPECT_EQ(ReadLenient<std::string>(Json("x")), "x");
    // Leniency runs one way: text may stand for a number, but a number is not turned into text.
    EXPECT_EQ(ReadLenient<std::string>(Json(5)), std::nullopt);
}

TEST(FieldReadTest, KeepsTheExistingValueWhenTheMemberIsAbsentOrDoesNotFit) {
    const Json remote = Json::parse(R"({
        "delay": "55", "speed": "1.5", "enabled": "false", "broken": "abc", "fraction": 2.5,
        "kind": "money", "unknownKind": "gold", "table": {"a": 1}, "notTable": "{\"a\": 1}"
    })");
    struct Case {
        const char* key;
        FieldRead status;
    };
    // The field takes its type from "initial", so the same key can be read as different types:
    // "delay" gives 55 as an int, "55" as a string, and a mismatch as a bool.
    auto check = [&](auto initial, auto expected, Case c) {
        SCOPED_TRACE(c.key);
        auto field = initial;
        EXPECT_EQ(ReadField(remote, c.key, field), c.status);
        EXPECT_EQ(field, expected);
    };
    check(7, 55, {"delay", FieldRead::Read});
    check(7, 7, {"broken", FieldRead::Mismatch});
    // 2.5 is not rounded or cut to 2; the field stays 7.
    check(7, 7, {"fraction", FieldRead::Mismatch});
    check(7, 7, {"missing", FieldRead::Absent});
    check(1.0f, 1.5f, {"speed", FieldRead::Read});
    check(true, false, {"enabled", FieldRead::Read});
    check(true, true, {"delay", FieldRead::Mismatch});
    check(std::string("keep"), std::string("55"), {"delay", FieldRead::Read});
    check(std::string("keep"), std::string("keep"), {"fraction", FieldRead::Mismatch});
    check(Kind::None, Kind::Money, {"kind", FieldRead::Read});
    check(Kind::Diamond, Kind::Diamond, {"unknownKind", FieldRead::Mismatch});
    using Table = std::map<std::string, int>;
    // A successful read replaces the map, so "z" is gone and nothing is merged.
    check(Table{{"z", 0}}, Table{{"a", 1}}, {"table", FieldRead::Read});
    // Text that happens to hold JSON is not parsed into a table.
    check(Table{{"z", 0}}, Table{{"z", 0}}, {"notTable", FieldRead::Mismatch});

    int field = 7;
    // An array has no named members, so the result is Absent and not Mismatch.
    EXPECT_EQ(ReadField(Json::array({1}), "delay", field), FieldRead::Absent);
    EXPECT_EQ(field, 7);
}

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    // Whole floats keep their ".0" in the text, so they stay floating-point numbers when the text
    // is parsed again.
    EXPECT_EQ(Json(Vec3{1, 2.5f, -3}).dump(), R"({"x":1.0,"y":2.5,"z":-3.0})");
    Building building;
    building.id = "oven";
    building.currentLevel = 2;
    building.unlocked = true;
    building.outputCapacity = 12;
    // The JSON key may differ from the C++ name: outputCapacity is written as "output_capacity".
    // Existing files depend on the key, not on the member's name.
    EXPECT_EQ(Json(building).dump(), R"({"id":"oven","currentLevel":2,"unlocked":true,"output_capacity":12})");

    const Character written = SampleCharacter();
    const Json json = written;
    std::vector<std::string> keys;
    // Json has to keep its members in the order they were added; an object type that sorts its
    // keys would put "collectCapacity" before "id".
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "collectCapacity", "movementSpeed", "kind", "upgrades", "spawn"}));
    // Goes through dump and parse, so the comparison covers the written text and not just the
    // value in memory.
    EXPECT_EQ(TryConvert<Character>(Json::parse(json.dump())), written);
    EXPECT_EQ(TryConvert<Building>(Json(building)), building);
    // A record without fields is still an object, not null.
    EXPECT_EQ(Json(storage_test::Empty{}).dump(), "{}");
    EXPECT_EQ(TryConvert<storage_test::Empty>(Json::object()), storage_test::Empty{});
}

TEST(JsonRecordTest, AbsentMembersKeepDefaultsAndAMisfitRefusesTheRecord) {
    Character partial = TryConvert<Character>(Json::parse(R"({"spawn": {"y": 2}, "id": "late"})")).value();
    EXPECT_EQ(partial.id, "late");
    EXPECT_EQ(partial.collectCapacity, 3);
    // Defaults apply inside nested records as well: just y is given, so x and z stay 0.
    EXPECT_EQ(partial.spawn, (Vec3{0, 2, 0}));

    // Two texts have a bad member and two are not objects at all. A single misfit refuses the
    // whole record here, while SaveStore::Load resets just the bad member and keeps the rest.
    for (const char* text : {R"({"collectCapacity": "many"})", R"({"kind": "gold"})", R"([1, 2])", "5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TryConvert<Character>(Json::parse(text)), std::nullopt);
    }
}

}  // namespace
}  // namespace engine

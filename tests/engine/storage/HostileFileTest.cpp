// Save files and JSON values made to hurt: wrong types, numbers out of range, deep nesting,
// huge values. Nothing crashes, nothing is silently lost, and what reads still reads.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/StoreTypes.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using storage_test::Character;
using storage_test::Kind;
using storage_test::SampleCharacter;
using storage_test::Vec3;

// Deep(2) is "[[]]". The brackets balance, so a refusal comes from the depth and not from broken
// syntax.
std::string Deep(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

// Binary mode keeps the bytes as they are, which the comparisons with the .corrupt copies depend
// on.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonNumbersTest, ValuesOutsideTheTargetAreRefusedNotCast) {
    EXPECT_THROW(Json(1e300).get<int>(), std::out_of_range);
    // INT_MAX is 2147483647, so this whole number misfits by size alone, without any fraction or
    // exponent.
    EXPECT_THROW(Json(3000000000LL).get<int>(), std::out_of_range);
    EXPECT_THROW(Json(-1).get<uint32_t>(), std::out_of_range);
    EXPECT_THROW(Json(1e39).get<float>(), std::out_of_range);
    EXPECT_THROW(Json(std::nan("")).get<int>(), std::out_of_range);
    // The int64_t limit is about 9.223e18, so 9.3e18 is just past it. Casting such a double would
    // be undefined behaviour, so the range has to be checked before the cast.
    EXPECT_THROW(Json(9.3e18).get<int64_t>(), std::out_of_range);
    EXPECT_THROW(Json("5").get<int>(), std::exception);
    // What read before still reads.
    EXPECT_EQ(Json(2.9).get<int>(), 2);
    // The lower bound itself is accepted: this double is exactly INT_MIN.
    EXPECT_EQ(Json(-2147483648.0).get<int>(), INT_MIN);
    EXPECT_EQ(Json(true).get<int>(), 1);
    EXPECT_EQ(Json(int64_t{1} << 40).get<int64_t>(), int64_t{1} << 40);
    EXPECT_EQ(Json(1e38).get<float>(), 1e38f);
    EXPECT_EQ(Json(7).get<double>(), 7.0);
    EXPECT_EQ((Json::parse("[1,2,3]").get<std::vector<int>>()), (std::vector<int>{1, 2, 3}));
    // One element out of range fails the whole vector; the 1 before it is not returned as a
    // partial result.
    EXPECT_THROW((Json::parse("[1,1e300]").get<std::vector<int>>()), std::out_of_range);
}

TEST(JsonDepthTest, TextNestedPastTheLimitIsRefusedBeforeParsing) {
    std::string error;
    // The limit is inclusive: 64 levels parse and 65 are refused.
    EXPECT_TRUE(TryParseJson(Deep(kMaxJsonDepth)).has_value());
    EXPECT_FALSE(TryParseJson(Deep(kMaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("deeper than 64"), std::string::npos);
    EXPECT_FALSE(TryParseJson(std::string(100000, '[')).has_value());
    EXPECT_FALSE(TryParseJson(std::string(100000, '{')).has_value());
    // Brackets inside strings do not count, escaped quotes included.
    EXPECT_TRUE(TryParseJson(R"({"a":")" + std::string(1000, '[') + R"(\"[[["})").has_value());
}

TEST(QuoteJsonTest, ARefusedValueIsQuotedShortAndOnOneLine) {
    const std::string longText(100000, 'x');
    // The input has 100000 characters, so the bound of 230 shows that the quote is cut and not
    // copied whole.
    EXPECT_LE(QuoteJson(Json(longText)).size(), 230u);
    EXPECT_EQ(QuoteJson(Json::parse(R"({"a":1,"b":[1]})")), "an object of 2 members");
    EXPECT_EQ(QuoteJson(Json::parse("[[[]]]")), "an array of 1 elements");
    EXPECT_EQ(QuoteJson(Json("two\nlines \"q\"")), R"("two\u000alines \"q\"")");
    EXPECT_EQ(QuoteJson(Json(5)), "5");
    // A cut never splits a character.
    std::string accents;
    // Each accent takes two bytes, so 201 bytes of this text would end inside the 101st character.
    // The check below closes the quote again and parses the result, which fails on half a UTF-8
    // sequence.
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
    EXPECT_TRUE(TryParseJson(QuoteText(accents, 201).substr(0, 201) + "\"").has_value());

    // The exception for an unknown enum name quotes that name, so it too has to stay short for a
    // name of 100000 characters.
    try {
        Json(longText).get<Kind>();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_LE(std::string(e.what()).size(), 260u);
    }
}

class HostileFileTest : public ::testing::Test {
protected:
    // The store lives in a subfolder of the temporary folder, which Write creates when it is not
    // there yet.
    std::filesystem::path root() const { return _folder.path() / "store"; }
    // Writes past the store, straight to disk, so a test can plant bytes that Save would not
    // produce.
    void Write(const std::string& text, const std::string& file) {
        std::filesystem::create_directories(root());
        std::ofstream(root() / file, std::ios::binary) << text;
    }

    testing::TempFolder _folder;
    // Members are initialised in the order they are declared, and root() reads _folder, so _folder
    // has to stay above the store.
    SaveStore store{root()};
};

TEST_F(HostileFileTest, OneBadMemberKeepsItsDefaultAndTheRestOfTheRecordReads) {
    struct Case {
        const char* name;
        const char* member;  // the member that is replaced
        const char* value;
        // Differs from the member when the fault lies deeper: "spawn.x" names the inner field, and
        // "upgrades.cost" leaves out the map key and the list index.
        const char* field;  // its path in the log
    };
    const Case cases[] = {
        {"text for an int", "collectCapacity", R"("ten")", "collectCapacity"},
        {"int past int", "collectCapacity", "1e300", "collectCapacity"},
        {"int just past int", "collectCapacity", "2147483648", "collectCapacity"},
        {"float past float", "movementSpeed", "1e39", "movementSpeed"},
        {"null for a float", "movementSpeed", "null", "movementSpeed"},
        {"unknown enum name", "kind", R"("gold")", "kind"},
        {"number for a text", "id", "5", "id"},
        {"nested member", "spawn", R"({"x":"far","y":0,"z":-2})", "spawn.x"},
        {"list element", "upgrades", R"({"Count":[],"MovementSpeed":[{"cost":1e300}]})", "upgrades.cost"},
    };
    const Character sample = SampleCharacter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json record = sample;
        // One member of a valid record is replaced, so whatever else changes in the loaded
        // character is a failure of the reader.
        record[c.member] = Json::parse(c.value);
        Json file = Json::object();
        file["chef"] = {{"__type", "Character"}, {"value", record}};
        const std::string bytes = file.dump();
        Write(bytes, "V1_Inventory");

        LogCapture log;
        // The same file name is rewritten for each case, so a new store is opened to read the
        // current bytes and not what an earlier load may hold.
        SaveStore reader(root());
        Character loaded = reader.Load("chef", "V1_Inventory", Character{});
        // The three log checks together mean one error line that holds both the file with its
        // count and the path of the bad field.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(StrCat("file \"V1_Inventory\": 1 member does not read"), LogLevel::Error), 1);
        EXPECT_EQ(log.Count(StrCat("(\"", c.field, ": "), LogLevel::Error), 1);
        EXPECT_EQ(ReadFile(root() / "V1_Inventory.corrupt"), bytes);  // kept before any overwrite

        // The expected character is the sample with just the damaged part reset. For "spawn" that
        // is x alone, while y and z are still read from the file. For "upgrades" the bad element
        // stays in its list as a default Upgrade, so the list keeps its length of one.
        Character expected = sample;
        const Character defaults;
        const std::string member = c.member;
        if (member == "collectCapacity") expected.collectCapacity = defaults.collectCapacity;
        if (member == "movementSpeed") expected.movementSpeed = defaults.movementSpeed;
        if (member == "kind") expected.kind = defaults.kind;
        if (member == "id") expected.id = defaults.id;
        if (member == "spawn") expected.spawn.x = defaults.spawn.x;
        if (member == "upgrades") expected.upgrades = {{"Count", {}}, {"MovementSpeed", {storage_test::Upgrade{}}}};
        EXPECT_EQ(loaded, expected);
        // Removed so that the next case proves its own copy was made; the cases share one folder.
        std::filesystem::remove(root() / "V1_Inventory.corrupt");
    }
}

TEST_F(HostileFileTest, ThousandsOfBadEntriesMakeOneShortLine) {
    Json counts = Json::object();
    // The newline in the keys would split the log line if they were quoted raw, and 5000 of them
    // would make it huge if they were all listed.
    for (int i = 0; i < 5000; ++i) counts[StrCat("entry\n", i)] = "not a number";
    Json record = SampleCharacter();
    record["upgrades"] = Json::object();
    Json file = Json::object();
    file["chef"] = {{"__type", "Character"}, {"value", record}};
    file["map"] = {{"__type", "map<string,int>"}, {"value", counts}};
    Write(file.dump(), "File");
    LogCapture log;
    // A map with bad entries gives back the caller's default, here {"x", 1}, and not an empty or
    // partly filled map.
    EXPECT_TRUE(
        (store.Load("map", "File", std::map<std::string, int>{{"x", 1}}) == std::map<std::string, int>{{"x", 1}}));
    // An ASSERT, because front() below needs at least one entry.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_LT(log.entries().front().message.size(), 1500u);
    EXPECT_EQ(log.entries().front().message.find('\n'), std::string::npos);
}

TEST_F(HostileFileTest, DeeplyNestedFilesAndValuesReadAsTheirDefaults) {
    // The depth sits in a different place each time: the bare file, a record's value, a member
    // inside the record, and the type tag.
    const std::string cases[] = {
        std::string(100000, '['),
        R"({"k":{"__type":"Character","value":)" + Deep(100000) + "}}",
        R"({"k":{"__type":"Character","value":{"upgrades":{"a":)" + Deep(70) + "}}}}",
        R"({"k":{"__type":)" + Deep(5000) + R"(,"value":1}})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        Write(text, "File");
        LogCapture log;
        SaveStore reader(root());
        // The fallback is the sample and not a plain Character{}, so a record built from defaults
        // could not pass for the caller's value.
        EXPECT_EQ(reader.Load("k", "File", SampleCharacter()), SampleCharacter());
        EXPECT_EQ(log.Count("nests deeper than 64", LogLevel::Error), 1);
        EXPECT_EQ(ReadFile(root() / "File.corrupt"), text);
    }
}

TEST_F(HostileFileTest, ATypeTagThatIsNotTextIsQuotedShort) {
    Write(R"({"k":{"__type":")" + std::string(50000, 't') + R"(","value":1}})", "File");
    LogCapture log;
    // The value 1 would read as an int, but the tag does not match, so the caller's 7 comes back.
    EXPECT_EQ(store.Load("k", "File", 7), 7);
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_LT(log.entries().front().message.size(), 400u);
}

TEST_F(HostileFileTest, NumbersThatAreNotFiniteAreNeverWritten) {
    // A finite value goes in first, so the checks below can tell a replaced record from one that
    // was left as it was.
    ASSERT_TRUE(store.Save("spawn", Vec3{1, 2, 3}, "File"));
    LogCapture log;
    // A record leaves the field out, so it reads its default rather than a null.
    ASSERT_TRUE(store.Save("spawn", Vec3{std::numeric_limits<float>::infinity(), 2, std::nanf("")}, "File"));
    // Two errors, for x and z; y is finite and is written.
    EXPECT_EQ(log.Count("is not finite", LogLevel::Error), 2);
    EXPECT_EQ(store.LoadRawString("File").find("null"), std::string::npos);
    // x and z read as 0 and not as the earlier 1 and 3: the new record replaces the old one and is
    // not merged into it.
    EXPECT_EQ(SaveStore(root()).Load("spawn", "File", Vec3{}), (Vec3{0, 2, 0}));

    // Anything else that holds one is not saved; the file keeps what it had.
    EXPECT_FALSE(store.Save("speeds", std::vector<float>{1, std::numeric_limits<float>::infinity()}, "File"));
    // A list or a bare number has no field to leave out, so the whole save is refused.
    EXPECT_FALSE(store.Save("speed", std::nan(""), "File"));
    // Asked of a new store, so the answer comes from the file and not from the first store's
    // memory.
    EXPECT_FALSE(SaveStore(root()).KeyExists("speeds", "File"));
    EXPECT_EQ(log.Count("not finite; nothing is saved", LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine

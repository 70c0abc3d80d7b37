// The store writes saved values straight to text: the bytes must be the library's dump of the
// same value, so files read the same whichever way they were written; and a value saved many
// times in a frame is serialised once, when its file is written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/SaveSystem.h"
#include "tests/engine/storage/StoreTypes.h"
#include "tests/support/TempFolder.h"

namespace storage_test {

// Counts how often the store serialises it.
struct Counted {
    int value = 0;
};
int g_countedWrites = 0;
void to_json(engine::Json& json, const Counted& counted) { json = counted.value; }
void from_json(const engine::Json& json, Counted& counted) { counted.value = json.get<int>(); }
void ZsWriteJson(engine::JsonWriter& writer, const Counted& counted) {
    if (!writer.checking()) ++g_countedWrites;
    writer.Int(counted.value);
}

// A type with only to_json: written through a Json.
struct Legacy {
    int a = 1;
};
void to_json(engine::Json& json, const Legacy& legacy) { json = {{"a", legacy.a}, {"list", {1, 2}}}; }

}  // namespace storage_test

namespace engine {
namespace {

using namespace storage_test;

template <typename T>
std::string Written(const T& value) {
    std::string out;
    {
        JsonWriter writer(out);
        json_write::Write(writer, value);
    }
    return out;
}

template <typename T>
void ExpectSameAsDump(const T& value) {
    EXPECT_EQ(Written(value), Json(value).dump());
}

TEST(JsonWriterTest, WritesWhatTheLibraryDumps) {
    ExpectSameAsDump(0);
    ExpectSameAsDump(std::numeric_limits<int64_t>::min());
    ExpectSameAsDump(std::numeric_limits<int64_t>::max());
    ExpectSameAsDump(std::numeric_limits<uint64_t>::max());
    ExpectSameAsDump(true);
    for (double number : {0.0, -0.0, 1.0, -2.5, 0.1, 1e-7, 1e-5, 123456789.0, 1e15, 1e16, 1e21, 1e300, 5e-324,
                          2.2250738585072014e-308, 1.7976931348623157e308})
        ExpectSameAsDump(number);
    std::mt19937_64 random(52);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = random();
        double number;
        std::memcpy(&number, &bits, sizeof number);
        if (std::isfinite(number)) ExpectSameAsDump(number);
        ExpectSameAsDump(static_cast<float>(std::ldexp(static_cast<double>(random() % 100000), -int(random() % 40))));
    }
    ExpectSameAsDump(std::string());
    ExpectSameAsDump(std::string("quote \" backslash \\ slash / tab \t line \n cr \r bell \b feed \f"));
    ExpectSameAsDump(std::string("\x01\x1f\x7f", 3));
    ExpectSameAsDump(std::string("nul \0 inside", 12));
    ExpectSameAsDump(std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x95"));
    ExpectSameAsDump(std::vector<std::string>{"a", "", "b"});
    ExpectSameAsDump(std::list<float>{1.5f, -0.25f});
    ExpectSameAsDump(std::vector<bool>{true, false});
    ExpectSameAsDump(std::map<std::string, int>{{"b", 2}, {"a", 1}});
    ExpectSameAsDump(std::unordered_map<std::string, int>{{"x", 1}, {"y", 2}, {"z", 3}});
    ExpectSameAsDump(std::map<int, int>{{3, 4}});  // not text keys: pairs, through a Json
    ExpectSameAsDump(SampleCharacter());
    ExpectSameAsDump(std::vector<Character>{SampleCharacter(), Character{}});
    ExpectSameAsDump(Building{});
    ExpectSameAsDump(Empty{});
    ExpectSameAsDump(Legacy{});
    ExpectSameAsDump(Json::parse(R"({"a":[1,-2,3.5,"x",null,true,{}],"b":{"c":[]}})"));
}

// Whole sixteenths below 2^24 take a short path; its edges and near misses on either side.
TEST(JsonWriterTest, SixteenthsAndTheirNeighboursAreWrittenAsTheLibraryDumpsThem) {
    for (double number : {0.0625, -0.0625, 0.03125, 0.5, 7.0, -100.0, 1234567.875, 16777215.9375, -16777215.9375,
                          16777216.0, 16777216.5, 0.0625 + 1e-17, 3.0625 + 1e-15, std::nextafter(2.5, 3.0)})
        ExpectSameAsDump(number);
    for (float number : {0.0625f, 1.25f, -3.75f, 16777215.0f, 16777216.0f, 0.1f}) ExpectSameAsDump(number);
}

// Every fraction the short path writes, with its trailing zeros dropped, on either side of zero.
TEST(JsonWriterTest, EverySixteenthOfAWholeIsWrittenAsTheLibraryDumpsIt) {
    for (int k = 1; k < 16 * 21; ++k) {
        ExpectSameAsDump(k / 16.0);
        ExpectSameAsDump(-k / 16.0);
    }
}

TEST(JsonWriterTest, RefusesWhatTheLibraryRefuses) {
    // Text that is not UTF-8 throws the library's own error.
    for (std::string bad : {std::string("caf\xC3"), std::string("\xFF"), std::string("\xED\xA0\x80"),
                            std::string("\xC0\xAF"), std::string("\xF4\x90\x80\x80")}) {
        std::string libraryError;
        try {
            (void)Json(bad).dump();
        } catch (const std::exception& e) {
            libraryError = e.what();
        }
        ASSERT_FALSE(libraryError.empty());
        std::string out;
        JsonWriter writer(out);
        try {
            writer.String(bad);
            ADD_FAILURE() << "no throw";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), libraryError);
        }
    }
    // A record field that is not finite is left out and logged; any other number is noted.
    LogCapture log;
    Vec3 v{1, NAN, 3};
    EXPECT_EQ(Written(v), R"({"x":1.0,"z":3.0})");
    JsonWriter check{JsonWriter::CheckOnly{}};
    json_write::Write(check, v);
    EXPECT_TRUE(check.finite());
    EXPECT_EQ(log.Count("is not finite", LogLevel::Error), 1);
    json_write::Write(check, std::vector<float>{1, INFINITY});
    EXPECT_FALSE(check.finite());
    EXPECT_THROW(json_write::Write(check, static_cast<Kind>(7)), std::invalid_argument);
}

TEST(JsonWriterTest, AValueSavedManyTimesInAFrameIsSerialisedOnceAtItsEnd) {
    testing::TempFolder folder;
    Engine engine{EngineSettings{folder.path().string()}};
    SaveStore& store = SaveSystem::Store();
    store.Save("first", SampleCharacter(), "Wallet");
    engine.Step(0.02f);
    g_countedWrites = 0;
    for (int note = 1; note <= 100; ++note) store.Save("counted", Counted{note}, "Wallet");
    EXPECT_EQ(store.Load("first", "Wallet", Character{}), SampleCharacter());
    EXPECT_EQ(g_countedWrites, 0);
    engine.Step(0.02f);
    EXPECT_EQ(g_countedWrites, 1);
    SaveStore disk(folder.path());
    EXPECT_EQ(disk.Load("counted", "Wallet", Counted{}).value, 100);
    // The file holds what the document's dump holds, keys in the order first saved.
    Json document = Json::object();
    document["first"] = {{"__type", "Character"}, {"value", SampleCharacter()}};
    document["counted"] = {{"__type", "record"}, {"value", 100}};
    EXPECT_EQ(disk.LoadRawString("Wallet"), document.dump());

    // A load between saves reads the last one, and the next frame still writes it once.
    g_countedWrites = 0;
    store.Save("counted", Counted{101}, "Wallet");
    EXPECT_EQ(store.Load("counted", "Wallet", Counted{}).value, 101);
    store.Save("counted", Counted{102}, "Wallet");
    engine.Step(0.02f);
    EXPECT_EQ(g_countedWrites, 1);
    EXPECT_EQ(SaveStore(folder.path()).Load("counted", "Wallet", Counted{}).value, 102);
}

}  // namespace
}  // namespace engine

/*
 * Checks that reported events end up both as JSON lines in a file and as entries in memory, and
 * that the two agree. The fixture tests send events through the analytics or attribution service,
 * or append to a journal directly, then read the file back and compare it with the journal's
 * entries. The clock is pinned so that times can be compared as text. The remaining tests go
 * without the fixture: one compares the text storage with a plain vector, the others build their
 * own engines to cover a second run and a failed write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/TextRing.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Json::parse throws on a blank or cut-off line, which fails the calling test. A missing file
// gives an empty vector, so callers check the size before they index.
std::vector<Json> JsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    for (const auto& line : ReadLines(file)) lines.push_back(Json::parse(line));
    return lines;
}

struct JournalTest : PlatformTest {
    AnalyticsService& analytics = platform.analytics();
    AttributionService& attribution = platform.attribution();
    std::filesystem::path analyticsFile = folder.path() / "reports" / "analytics.jsonl";
    std::filesystem::path attributionFile = folder.path() / "reports" / "attribution.jsonl";

    // The base class has already built the engine when this body runs. 1714564800 seconds after
    // the epoch is 2024-05-01T12:00:00Z, the time expected in the lines below.
    JournalTest() { Clock::SetUtcNow(SystemTime(std::chrono::seconds(1714564800))); }
};

TEST_F(JournalTest, EveryEventIsOneJsonLineInSendOrder) {
    // Two frames run first, so the events sent next carry frame 2 and the one sent after the
    // following Frame() carries 3.
    Frame(2);
    analytics.NewDesignEvent("factory:mini_producer:offer:rewarded:complete");
    analytics.LogEvent("ad_impression", {{"ad_source", std::string("NetA")}, {"value", 0.5}, {"count", int64_t{3}}});
    Frame();
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Level3", 1200);
    // Switching collection off stops LogEvent but not design events, so the five analytics calls
    // of this test leave four lines.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped_while_off");
    analytics.NewDesignEvent("still:sent");

    AttributionEvent event("abc123");
    event.AddCallbackParameter("user_id", "u1");
    event.AddPartnerParameter("game_version", "1.4.2");
    event.AddCallbackParameter("user_id", "u2");  // a repeated key replaces its value
    attribution.TrackEvent(event);
    AdRevenueRecord revenue("mediation");
    revenue.SetRevenue(0.02, "USD");
    revenue.network = "NetA";
    revenue.unit = "unit-0";
    revenue.placement = "shop";
    revenue.AddCallbackParameter("ad_format", "Rewarded");
    attribution.TrackAdRevenue(revenue);

    const auto lines = JsonLines(analyticsFile);
    ASSERT_EQ(lines.size(), 4u);
    // Compared as text, so the order of the members and the compact form are checked along with
    // the values.
    EXPECT_EQ(lines[0].dump(), R"({"frame":2,"time":"2024-05-01T12:00:00Z","service":"design",)"
                               R"("name":"factory:mini_producer:offer:rewarded:complete","parameters":{}})");
    EXPECT_EQ(lines[1]["service"], "mobile");
    // Parameters keep the order they were sent in; sorted by key, "count" would come before
    // "value".
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"ad_source":"NetA","value":0.5,"count":3})");
    EXPECT_EQ(lines[2]["frame"], 3);
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"status":"Complete","progression":"Level3","score":1200})");
    EXPECT_EQ(lines[3]["name"], "still:sent");
    ASSERT_EQ(analytics.journal().entries().size(), 4u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(analytics.journal().entries()[i].ToJson(), lines[i]);

    const auto attributed = JsonLines(attributionFile);
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_EQ(attributed[0]["service"], "attribution");
    EXPECT_EQ(attributed[0]["name"], "abc123");
    EXPECT_EQ(attributed[0]["parameters"].dump(),
              R"({"callback":{"user_id":"u2"},"partner":{"game_version":"1.4.2"}})");
    EXPECT_EQ(attributed[1]["name"], "ad_revenue");
    // The partner object is written even when it is empty, so a reader can count on both groups
    // being there.
    EXPECT_EQ(attributed[1]["parameters"].dump(),
              R"({"source":"mediation","revenue":0.02,"currency":"USD","network":"NetA","unit":"unit-0",)"
              R"("placement":"shop","callback":{"ad_format":"Rewarded"},"partner":{}})");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Each line is the library's own dump of the entry, byte for byte, whatever its text and numbers
// hold; text that is not UTF-8 is replaced as the library replaces it.
TEST_F(JournalTest, ALineReadsAsTheLibraryDumpsItsEntry) {
    EventJournal journal(engine, "lines.jsonl");
    // Values that are easy to format differently from the library. 18446744073709551615 is the
    // largest uint64_t and fits no signed 64-bit integer, 2.0 has to keep its ".0", and NaN has no
    // JSON form and is dumped as null. The last case passes an array where the other cases pass an
    // object.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"plain", Json::object()},
        {"quote \" slash \\ tab \t newline \n bell \x07", {{"k\"ey", "v\\al"}}},
        {"caf\xc3\xa9 \xe2\x82\xac", {{"name", "\xf0\x9f\x8d\x95"}}},
        {"numbers",
         {{"int", -7},
          {"big", uint64_t{18446744073709551615ull}},
          {"float", 0.1},
          {"tiny", 1e-300},
          {"whole", 2.0},
          {"nan", std::nan("")}}},
        {"nested", {{"list", Json::array({1, "two", nullptr, true, Json::object({{"a", Json::array()}})})}}},
        {"not utf-8 \xff\xfe", {{"bad", "\xc3"}}},
        {"not an object", Json::array({1, 2})},
    };
    for (const auto& [name, parameters] : cases) journal.Append("design", name, parameters);
    const auto lines = ReadLines(journal.path());
    // One case has a newline in its name. Written unescaped it would split the entry, and the file
    // would hold more lines than there are cases.
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(lines[i], journal.entries()[i].ToJson().dump(-1, ' ', false, Json::error_handler_t::replace))
            << cases[i].first;
}

// Calls and events are kept as text in storage reused from one to the next; what is read back is
// always the last ones, in order, whether read after every event or after many.
TEST(TextRingTest, KeepsTheLastTextsInOrderAsItsStorageIsReusedAndGrows) {
    // All three capacities are below the 3000 pushes, so each ring has to drop old texts; with
    // capacity 1 every push replaces the text before it.
    for (size_t capacity : {size_t{1}, size_t{7}, size_t{1000}}) {
        SCOPED_TRACE(capacity);
        TextRing ring(capacity);
        std::vector<std::string> pushed;
        for (int i = 0; i < 3000; ++i) {
            // Lengths from none to beyond the first storage, so texts move and the storage grows.
            std::string text = i % 500 == 7 ? std::string() : std::to_string(i);
            // For example, i = 3 gives "3" followed by 111 times 'd', and i = 999 gives "999"
            // followed by 40000 times 'l'.
            text.append(i % 1000 == 999 ? 40000 : static_cast<size_t>((i * 37) % 900), static_cast<char>('a' + i % 26));
            ring.Push(text);
            // Moved only after the ring has taken the text, since a moved-from string no longer
            // has a known value.
            pushed.push_back(std::move(text));
        }
        ASSERT_EQ(ring.size(), std::min(capacity, pushed.size()));
        EXPECT_EQ(ring.pushed(), pushed.size());
        // Index 0 is the oldest text still held: with capacity 7, ring[0] is text 2993 and ring[6]
        // is text 2999.
        for (size_t i = 0; i < ring.size(); ++i) ASSERT_EQ(ring[i], pushed[pushed.size() - ring.size() + i]) << i;
    }
}

TEST_F(JournalTest, ReadBackEntriesAndCallsAreTheLastOnesHoweverOftenTheyAreRead) {
    const EventJournal& journal = analytics.journal();
    auto sendUpTo = [&](int& sent, int until) {
        for (; sent < until; ++sent) analytics.NewDesignEvent("event:" + std::to_string(sent));
    };
    int sent = 0;
    // The stops leave a single event between two reads (3 to 4, 1500 to 1501) as well as many. The
    // counter carries on from stop to stop, so no event number is sent twice.
    for (int until : {3, 4, 1500, 1501, 2600}) {
        SCOPED_TRACE(until);
        sendUpTo(sent, until);
        const auto& entries = journal.entries();
        ASSERT_EQ(entries.size(), std::min<size_t>(sent, EventJournal::kMaxEntries));
        // While nothing has been dropped the oldest entry is event 0, as at the first stop, where
        // 3 - 3 = 0. Later the number grows by one for each entry dropped.
        EXPECT_EQ(entries.front().name, "event:" + std::to_string(sent - static_cast<int>(entries.size())));
        EXPECT_EQ(entries.back().name, "event:" + std::to_string(sent - 1));
        EXPECT_EQ(entries.back().service, "design");
        EXPECT_EQ(entries.back().time, "2024-05-01T12:00:00Z");
        EXPECT_EQ(entries.back().parameters, Json::object());
        const auto calls = analytics.calls().Named("NewDesignEvent");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().parameters, Json({{"eventName", "event:" + std::to_string(sent - 1)}}));
    }
    // The calls in memory stop at their limit, while the file keeps all 2600 events.
    EXPECT_EQ(analytics.calls().all().size(), CallRecord::kMaxCalls);
    EXPECT_EQ(ReadLines(analyticsFile).size(), 2600u);
}

TEST(JournalRuns, ANewRunAppendsToTheSameReport) {
    TempFolder folder;
    for (const char* name : {"first_run", "second_run"}) {
        // The engine lives for one pass of the loop, so the first run has ended before the second
        // opens the same report. The folder outlives both.
        Engine engine{DataIn(folder)};
        engine.GetSubsystem<PlatformSystem>().analytics().NewDesignEvent(name);
    }
    auto lines = JsonLines(folder.path() / "reports" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first_run");
    EXPECT_EQ(lines[1]["name"], "second_run");
}

TEST(JournalRuns, AWriteFailureIsLoggedOnceAndTheEventsStayInMemory) {
    TempFolder folder;
    // A plain file that already has the folder's name keeps the reports folder from being created,
    // so writing the report fails.
    WriteText(folder.path() / "reports", "a file where the folder should be");
    LogCapture log;
    Engine engine{DataIn(folder)};
    auto& analytics = engine.GetSubsystem<PlatformSystem>().analytics();
    analytics.NewDesignEvent("a:b");
    analytics.LogEvent("c");
    analytics.NewDesignEvent("d:e");
    // Three events of two kinds meet the same failure, yet one error is logged; a message per
    // event would give 3 here.
    EXPECT_EQ(log.Count("event report", LogLevel::Error), 1);
    EXPECT_EQ(analytics.journal().entries().size(), 3u);
}

}  // namespace

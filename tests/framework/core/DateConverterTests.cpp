/*
 * Checks DateConverter in both directions, under its default ISO form and under custom format
 * strings. Expected times are built with At and compared exactly. Failed reads go through
 * ReadField, which must leave the field alone, log one warning and return Mismatch, while a
 * missing key returns Absent. Formats are validated in the constructor, and date parts a format
 * lacks come from the engine clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/converters/DateConverter.h"

using engine::FieldRead;
using engine::Json;
using engine::SystemTime;
using ZorvStudio::DateConverter;
using namespace std::chrono;

namespace {

// The sum is in nanoseconds, and the clock's own tick may be coarser, so an explicit cast is
// needed to get back to SystemTime.
SystemTime At(year_month_day date, nanoseconds time = {}) {
    return time_point_cast<SystemTime::duration>(sys_days{date} + time);
}

TEST(DateConverterTest, RoundTripsUnderItsFormatOrIso) {
    struct Case {
        const char* format;  // null: ISO
        SystemTime time;
        const char* text;
    };
    // The half second shows how each format treats fractions: ISO trims it to ".5", "o" writes
    // seven digits and "fff" writes three.
    const auto morning = 7h + 50min + 25s + 500ms;
    // The last row shows that "FFF" drops a zero fraction together with its dot, and that
    // backslashes make "at" literal text.
    const std::vector<Case> cases = {
        {nullptr, At(2026y / 12 / 26, morning), "2026-12-26T07:50:25.5Z"},
        {nullptr, At(2026y / 12 / 26, 7h + 50min + 25s), "2026-12-26T07:50:25Z"},
        {nullptr, At(2026y / 12 / 26, 25s + 123456789ns), "2026-12-26T00:00:25.123456789Z"},
        {nullptr, At(1969y / 7 / 20, 20h + 17min + 40s), "1969-07-20T20:17:40Z"},
        {"yyyy-MM-dd HH:mm:ss", At(2026y / 12 / 26, 7h + 50min + 25s), "2026-12-26 07:50:25"},
        {"dd/MM/yyyy", At(2026y / 1 / 5), "05/01/2026"},
        {"dddd, d MMMM yyyy h:mm tt", At(2026y / 12 / 26, 7h + 50min), "Saturday, 26 December 2026 7:50 AM"},
        {"MMM d, yy hh tt", At(2026y / 12 / 26, 19h), "Dec 26, 26 07 PM"},
        {"o", At(2026y / 12 / 26, morning), "2026-12-26T07:50:25.5000000Z"},
        {"r", At(2026y / 12 / 26, 7h + 50min + 25s), "Sat, 26 Dec 2026 07:50:25 GMT"},
        {"yyyyMMdd'T'HHmmss.fff", At(2026y / 12 / 26, morning), "20261226T075025.500"},
        {"HH:mm:ss.FFF \\a\\t d/M/yy", At(2026y / 3 / 4, 12h), "12:00:00 at 4/3/26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateConverter converter = c.format ? DateConverter(c.format) : DateConverter();
        EXPECT_EQ(converter.Write(c.time), Json(c.text));
        // Starts at the epoch, which no case uses, so a Read that returned true without assigning
        // would be caught.
        SystemTime read{};
        EXPECT_TRUE(converter.Read(Json(c.text), read));
        EXPECT_EQ(read, c.time);
    }
}

TEST(DateConverterTest, IsoReadsOffsetsAndShorterForms) {
    const DateConverter iso;
    // The offset is subtracted to reach UTC: 09:50 at +02:00 and 02:50 at -05:00 both give 07:50.
    // Text without a zone is taken as UTC.
    const SystemTime expected = At(2026y / 12 / 26, 7h + 50min);
    for (const char* text :
         {"2026-12-26T09:50:00+02:00", "2026-12-26T02:50-05:00", "2026-12-26T07:50", "2026-12-26T07:50:00.000z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(iso.Parse(text), expected);
    }
    EXPECT_EQ(iso.Parse("2026-12-26"), At(2026y / 12 / 26));
}

TEST(DateConverterTest, MalformedTextKeepsTheFieldAndIsLogged) {
    struct Case {
        const char* format;
        Json value;
    };
    // The rows cover parts out of range, extra characters before or after the date, tokens that
    // are not text, and text that does not fit its format, such as a two-digit year for "yyyy".
    const std::vector<Case> cases = {
        {nullptr, "yesterday"},
        {nullptr, "2026-13-01T00:00:00Z"},
        {nullptr, "2026-02-30T00:00:00Z"},
        {nullptr, "2026-12-26T24:00:00Z"},
        {nullptr, "2026-12-26T07:50:25Zjunk"},
        {nullptr, " 2026-12-26"},
        {nullptr, "3000-01-01T00:00:00Z"},  // past what the clock can count
        {nullptr, ""},
        {nullptr, 1798271425},
        {nullptr, nullptr},
        {"dd/MM/yyyy", "2026-12-26"},
        {"dd/MM/yyyy", "26/12/26"},
        {"dddd, dd/MM/yyyy", "Friday, 26/12/2026"},  // the 26th is a Saturday
        {"hh tt", "13 PM"},
    };
    const SystemTime earlier = At(2025y / 6 / 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // A new capture for each case, so the count of 1 below belongs to that case alone.
        engine::LogCapture log;
        const DateConverter converter = c.format ? DateConverter(c.format) : DateConverter();
        SystemTime field = earlier;
        EXPECT_EQ(converter.ReadField(Json{{"date", c.value}}, "date", field), FieldRead::Mismatch);
        EXPECT_EQ(field, earlier);
        EXPECT_EQ(log.Count("the field keeps its value", engine::LogLevel::Warning), 1);
    }
    SystemTime field = earlier;
    // A missing key is Absent, unlike a key holding null, which counts as Mismatch in the table
    // above.
    EXPECT_EQ(DateConverter().ReadField(Json{{"other", "2026-12-26"}}, "date", field), FieldRead::Absent);
}

TEST(DateConverterTest, BadFormatsAreRefusedAndADatelessFormatReadsToday) {
    // In order: an unknown letter, an unclosed quote, a backslash with nothing after it, a lone
    // percent sign and a run of eleven f's.
    for (const char* format : {"Q", "'open", "HH\\", "%", "fffffffffff"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(DateConverter converter(format), std::invalid_argument);
    }
    engine::Engine engine;
    // Pins the clock so the filled-in parts are known. "HH:mm" takes the whole date from it but
    // not its 23h, and "MM/dd" takes only the year and reads as midnight.
    engine::Clock::SetUtcNow(At(2026y / 12 / 26, 23h));
    EXPECT_EQ(DateConverter("HH:mm").Parse("10:30"), At(2026y / 12 / 26, 10h + 30min));
    EXPECT_EQ(DateConverter("MM/dd").Parse("02/01"), At(2026y / 2 / 1));
}

}  // namespace

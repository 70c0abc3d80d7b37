/*
 * Converts a saved wall-clock time to fixed-width text and back. ToText splits the value into a
 * calendar day and the time within it; Parse checks the text's shape, then the calendar and clock
 * ranges, then whether the result fits the clock, and only then builds a value. The JSON functions
 * are thin wrappers over the two, so Parse must keep accepting what ToText writes.
 */
#include "game/state/saved/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace Game::Scripts {

namespace chrono = std::chrono;

// Flooring to the day keeps the time part non-negative before 1970 too: one second before the
// epoch gives 1969-12-31 and 23:59:59. The fraction is zero-padded to nine digits, so 5 ms is
// written as .005000000.
std::string LocalDateTime::ToText() const {
    auto day = chrono::floor<chrono::days>(value);
    chrono::year_month_day date{day};
    chrono::hh_mm_ss time{chrono::floor<chrono::nanoseconds>(value - day)};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%09lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, used = 0;
    long long nanos = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    // Always written with nine fraction digits; anything shorter would misread the fraction.
    const size_t dot = copy.rfind('.');
    if (dot == std::string::npos || copy.size() - dot != 10) return std::nullopt;
    // %n is not counted among the 7 conversions; it stores how many characters were read, so
    // trailing text is refused.
    if (std::sscanf(copy.c_str(), "%d-%u-%uT%d:%d:%d.%9lld%n", &year, &month, &day, &hour, &minute, &second, &nanos,
                    &used) != 7 ||
        static_cast<size_t>(used) != copy.size())
        return std::nullopt;
    chrono::year_month_day date{chrono::year{year}, chrono::month{month}, chrono::day{day}};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || nanos < 0)
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits (years 1678 to 2262): a date outside is refused
    // rather than overflowing.
    using Duration = engine::SystemTime::duration;
    constexpr long long kMaxSeconds = chrono::duration_cast<chrono::seconds>(Duration::max()).count();
    constexpr long long kMinSeconds = chrono::duration_cast<chrono::seconds>(Duration::min()).count();
    // Whole seconds since 1970: 1970-01-02T01:00:00 gives 1 * 86400 + 3600 = 90000.
    const long long seconds = static_cast<long long>(chrono::sys_days{date}.time_since_epoch().count()) * 86400 +
                              hour * 3600LL + minute * 60LL + second;
    // The end seconds are refused too, which leaves room to add a fraction of just under one
    // second without overflow.
    if (seconds >= kMaxSeconds || seconds <= kMinSeconds) return std::nullopt;
    return LocalDateTime{engine::SystemTime{chrono::duration_cast<Duration>(chrono::seconds{seconds}) +
                                            chrono::duration_cast<Duration>(chrono::nanoseconds{nanos})}};
}

void to_json(engine::Json& json, const LocalDateTime& date) { json = date.ToText(); }

// The date is assigned only after a successful parse, so a throw leaves it untouched.
void from_json(const engine::Json& json, LocalDateTime& date) {
    auto parsed = json.is_string() ? LocalDateTime::Parse(json.get_ref<const std::string&>()) : std::nullopt;
    if (!parsed) throw std::invalid_argument("a date is read from text like 2026-12-26T07:50:25.000000000");
    date = *parsed;
}

}  // namespace Game::Scripts

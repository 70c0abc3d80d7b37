/*
 * Splits a date-time pattern into tokens once, then walks the same tokens to write a UTC time
 * point or to read one. The constructor expands one-letter standard patterns and throws on
 * malformed ones. When reading, ParseToken takes text from the left, moves a shared position and
 * fills a Reading. Parse then requires that all the text was used, fills in missing date parts,
 * checks the ranges and takes the offset off.
 */
#include "framework/core/converters/DateTimeFormat.h"

#include <array>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace ZorvStudio {

namespace chrono = std::chrono;

namespace {

// The order carries meaning: the index plus one is the month number, in reading and in writing.
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// Starts on Sunday to match c_encoding, where Sunday is 0.
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// Applies only when the whole pattern is one letter: "d" means "MM/dd/yyyy", while "%d" is the
// bare day number. Case matters for several letters, and an unknown one throws.
std::string_view Standard(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'Y':
        case 'y':
            return "yyyy MMMM";
        default:
            throw std::invalid_argument(std::string("unknown standard date-time format \"") + letter + "\"");
    }
}

// Pads on the left and never cuts: 7 at width 2 gives "07", 2026 at width 3 stays "2026".
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// Ignores case for ASCII letters. The size test also refuses a piece that was cut short by the end
// of the text.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Between min and max digits at `at`; values past 10^15 saturate (no field takes them).
std::optional<long long> ReadDigits(std::string_view text, size_t& at, int min, int max) {
    long long value = 0;
    int count = 0;
    while (count < max && at + count < text.size() && std::isdigit(static_cast<unsigned char>(text[at + count]))) {
        // Further digits are still counted after the value stops growing, so the position moves
        // past the whole run. This matters for year patterns, whose length has no upper limit.
        if (value < 1'000'000'000'000'000LL) value = value * 10 + (text[at + count] - '0');
        ++count;
    }
    // `at` moves only on success, so a caller can try something else at the same place.
    if (count < min) return std::nullopt;
    at += static_cast<size_t>(count);
    return value;
}

// The index of the name (full, or its first three letters) at `at`.
template <size_t N>
std::optional<int> ReadName(const std::array<std::string_view, N>& names, bool abbreviated, std::string_view text,
                            size_t& at) {
    for (size_t i = 0; i < N; ++i) {
        // The short form takes three letters and leaves the rest: for "March" it reads "Mar", and
        // "ch" is left for the next token to match.
        std::string_view name = abbreviated ? names[i].substr(0, 3) : names[i];
        if (SameLetters(text.substr(at, name.size()), name)) {
            at += name.size();
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// "+hh:mm" / "-hh:mm", or with `hoursOnly` "+h" / "+hh".
std::optional<chrono::minutes> ReadOffset(std::string_view text, size_t& at, int hourDigitsMin, bool hoursOnly) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    // Works on a copy of the position. A failed offset leaves `at` alone, which the Zone field
    // relies on when it treats the failure as no zone.
    size_t next = at + 1;
    auto hours = ReadDigits(text, next, hourDigitsMin, 2);
    if (!hours || *hours > 14) return std::nullopt;
    long long minutes = 0;
    if (!hoursOnly) {
        if (next >= text.size() || text[next] != ':') return std::nullopt;
        ++next;
        auto read = ReadDigits(text, next, 2, 2);
        if (!read || *read > 59) return std::nullopt;
        minutes = *read;
    }
    at = next;
    // The sign covers the minutes too: "-03:30" gives -(3 * 60 + 30) = -210.
    return chrono::minutes(sign * (*hours * 60 + minutes));
}

}  // namespace

// What the tokens have yielded so far. The optional members tell "not in the text" from a real
// value, so Parse can choose defaults for the date; clock fields simply start at zero. If a
// pattern names a field twice, the later token overwrites the earlier one.
struct DateTimeFormat::Reading {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> weekday;
    int hour = 0;
    bool twelveHour = false;
    std::optional<bool> pm;
    int minute = 0;
    int second = 0;
    long long nanos = 0;
    chrono::minutes offset{0};
};

DateTimeFormat::DateTimeFormat(std::string_view pattern) : _pattern(pattern) {
    // Only the local view is switched to the expanded pattern; _pattern keeps the text as it was
    // given.
    if (pattern.size() == 1) pattern = Standard(pattern[0]);
    // Joins neighbouring literal pieces into one token, so separators and quoted text that touch
    // are matched as a unit.
    auto literal = [this](std::string_view text) {
        if (!_tokens.empty() && _tokens.back().field == Field::Literal) {
            _tokens.back().literal += text;
        } else {
            _tokens.push_back({Field::Literal, 0, std::string(text)});
        }
    };
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        bool single = false;
        // The "%" makes the next letter stand alone, so "%dd" becomes two Day tokens of count 1
        // instead of one of count 2.
        if (c == '%') {
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
                throw std::invalid_argument("a \"%\" must be followed by a pattern letter");
            ++i;
            single = true;
        }
        const char letter = pattern[i];
        if (!single)
            while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        const int count = static_cast<int>(run);
        switch (letter) {
            case 'y':
                _tokens.push_back({Field::Year, count, {}});
                break;
            case 'M':
                _tokens.push_back({Field::Month, count, {}});
                break;
            case 'd':
                _tokens.push_back({Field::Day, count, {}});
                break;
            case 'H':
                _tokens.push_back({Field::Hour24, count, {}});
                break;
            case 'h':
                _tokens.push_back({Field::Hour12, count, {}});
                break;
            case 'm':
                _tokens.push_back({Field::Minute, count, {}});
                break;
            case 's':
                _tokens.push_back({Field::Second, count, {}});
                break;
            case 't':
                _tokens.push_back({Field::AmPm, count, {}});
                break;
            case 'z':
                _tokens.push_back({Field::Offset, count, {}});
                break;
            case 'g':
                _tokens.push_back({Field::Era, count, {}});
                break;
            case 'K':
                // Each K is a token of its own, so the run that was counted above is cut back to
                // one.
                run = 1;
                _tokens.push_back({Field::Zone, 1, {}});
                break;
            case 'f':
            case 'F':
                // Nanoseconds have nine digits, and both Format and ParseToken work within that
                // width.
                if (count > 9) throw std::invalid_argument("at most nine fraction digits");
                _tokens.push_back({letter == 'f' ? Field::Fraction : Field::TrimmedFraction, count, {}});
                break;
            case '\'':
            case '"': {
                std::string text;
                size_t k = i + 1;
                for (; k < pattern.size() && pattern[k] != letter; ++k) {
                    // Inside quotes a backslash takes the next character as it is, even the
                    // closing quote.
                    if (pattern[k] == '\\' && k + 1 < pattern.size()) ++k;
                    text += pattern[k];
                }
                if (k >= pattern.size()) throw std::invalid_argument("unclosed quote in a date-time format");
                literal(text);
                // Covers the text and both quotes: for 'GMT', k is i + 4 and the run is 5.
                run = k + 1 - i;
                break;
            }
            case '\\':
                if (i + 1 >= pattern.size()) throw std::invalid_argument("a date-time format ends in \"\\\"");
                literal(pattern.substr(i + 1, 1));
                // Overrides the counted run: the backslash and the character it escapes are used
                // up together, even when that character is another backslash.
                run = 2;
                break;
            default:
                literal(pattern.substr(i, 1));
                run = 1;
                break;
        }
        i += run;
    }
}

std::string DateTimeFormat::Format(engine::SystemTime time) const {
    // Rounding down, not toward zero, keeps the time of day positive before 1970: one hour before
    // the epoch is day -1 at 23:00.
    const auto day = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss clock{chrono::floor<chrono::nanoseconds>(time - day)};
    const int year = static_cast<int>(date.year());
    const int hour = static_cast<int>(clock.hours().count());
    // Padded to nine digits so that the leading ones are the decimal places: 5 ms gives
    // "005000000", and "fff" takes "005".
    const std::string nanos = Padded(clock.subseconds().count(), 9);
    std::string out;
    for (const Token& token : _tokens) {
        // Clock fields know only one or two digits; longer runs are written like two.
        const int two = token.count >= 2 ? 2 : 1;
        switch (token.field) {
            case Field::Literal:
                out += token.literal;
                break;
            case Field::Year:
                // One or two letters give the year within its century, so 2005 is "5" under "y"
                // and "05" under "yy". Longer runs give the full year, padded to the run's length.
                out += token.count <= 2 ? Padded(year % 100, token.count) : Padded(year, token.count);
                break;
            case Field::Month: {
                const unsigned month = static_cast<unsigned>(date.month());
                if (token.count <= 2) {
                    out += Padded(month, token.count);
                } else {
                    out += token.count == 3 ? kMonths[month - 1].substr(0, 3) : kMonths[month - 1];
                }
                break;
            }
            case Field::Day:
                if (token.count <= 2) {
                    out += Padded(static_cast<unsigned>(date.day()), token.count);
                } else {
                    const unsigned weekday = chrono::weekday{day}.c_encoding();
                    out += token.count == 3 ? kDays[weekday].substr(0, 3) : kDays[weekday];
                }
                break;
            case Field::Hour24:
                out += Padded(hour, two);
                break;
            case Field::Hour12:
                // Midnight and noon are both written as 12; 13 becomes 1.
                out += Padded(hour % 12 == 0 ? 12 : hour % 12, two);
                break;
            case Field::Minute:
                out += Padded(clock.minutes().count(), two);
                break;
            case Field::Second:
                out += Padded(clock.seconds().count(), two);
                break;
            case Field::Fraction:
                // The digits are cut, not rounded: 0.9999 s under "ff" is "99".
                out += nanos.substr(0, static_cast<size_t>(token.count));
                break;
            case Field::TrimmedFraction: {
                std::string digits = nanos.substr(0, static_cast<size_t>(token.count));
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                // With no digits left, a dot just written is taken back, so a whole second reads
                // "25" and not "25.".
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                break;
            }
            case Field::AmPm:
                out += std::string_view(hour < 12 ? "AM" : "PM").substr(0, token.count == 1 ? 1 : 2);
                break;
            case Field::Zone:
                // The time points are UTC, so the zone is a fixed "Z" here and a zero offset in
                // the next case.
                out += "Z";
                break;
            case Field::Offset:
                out += token.count == 1 ? "+0" : token.count == 2 ? "+00" : "+00:00";
                break;
            case Field::Era:
                out += "A.D.";
                break;
        }
    }
    return out;
}

// Matches one token at `at` and moves past it. `at` never exceeds the text's size, which keeps the
// substr calls below from throwing; at the very end they give an empty piece that matches no name.
// After a false result Parse gives up, so a half-filled Reading is never used.
bool DateTimeFormat::ParseToken(const Token& token, size_t index, std::string_view text, size_t& at,
                                Reading& reading) const {
    // One or two digits for a single letter, exactly two for more.
    auto number = [&](int& field) {
        auto value = ReadDigits(text, at, token.count == 1 ? 1 : 2, 2);
        if (value) field = static_cast<int>(*value);
        return value.has_value();
    };
    switch (token.field) {
        case Field::Literal: {
            std::string_view literal = token.literal;
            if (text.substr(at, literal.size()) == literal) {
                at += literal.size();
                return true;
            }
            // The "." of a trimmed fraction goes with the fraction.
            const bool fractionNext = index + 1 < _tokens.size() && _tokens[index + 1].field == Field::TrimmedFraction;
            // An empty literal has already matched above, so back() has a character to look at.
            // For "07:50:25Z" under "ss.FFF", the literal shrinks to nothing, matches, and the
            // fraction then reads zero digits.
            if (fractionNext && literal.back() == '.') {
                literal.remove_suffix(1);
                if (text.substr(at, literal.size()) == literal) {
                    at += literal.size();
                    return true;
                }
            }
            return false;
        }
        case Field::Year: {
            std::optional<long long> value;
            if (token.count <= 2) {
                value = ReadDigits(text, at, token.count, 2);
                // Two-digit years are split at 49: "49" is 2049 and "50" is 1950.
                if (value) value = *value + (*value <= 49 ? 2000 : 1900);
            } else {
                // Three letters take three or four digits; longer runs take exactly their own
                // length, so "yyyy" refuses "926".
                value = ReadDigits(text, at, token.count == 3 ? 3 : token.count, token.count == 3 ? 4 : token.count);
            }
            if (!value || *value < 1 || *value > 9999) return false;
            reading.year = static_cast<int>(*value);
            return true;
        }
        case Field::Month: {
            if (token.count >= 3) {
                auto name = ReadName(kMonths, token.count == 3, text, at);
                if (name) reading.month = *name + 1;
                return name.has_value();
            }
            int month = 0;
            if (!number(month)) return false;
            reading.month = month;
            return true;
        }
        case Field::Day: {
            if (token.count >= 3) {
                // The weekday does not help to find the date; Parse only checks that it agrees.
                reading.weekday = ReadName(kDays, token.count == 3, text, at);
                return reading.weekday.has_value();
            }
            int day = 0;
            if (!number(day)) return false;
            reading.day = day;
            return true;
        }
        case Field::Hour24:
            return number(reading.hour);
        case Field::Hour12:
            reading.twelveHour = true;
            return number(reading.hour);
        case Field::Minute:
            return number(reading.minute);
        case Field::Second:
            return number(reading.second);
        case Field::Fraction:
        case Field::TrimmedFraction: {
            const size_t start = at;
            // "f" wants exactly its count of digits, while "F" takes from none up to its count.
            auto value = ReadDigits(text, at, token.field == Field::Fraction ? token.count : 0, token.count);
            if (!value) return false;
            reading.nanos = *value;
            // Scales the digits that were read to nanoseconds: "5" is multiplied by ten eight
            // times and gives 500000000.
            for (size_t digits = at - start; digits < 9; ++digits) reading.nanos *= 10;
            return true;
        }
        case Field::AmPm: {
            for (bool pm : {false, true}) {
                // A single "t" compares only the first letter, "A" or "P".
                std::string_view name = std::string_view(pm ? "PM" : "AM").substr(0, token.count == 1 ? 1 : 2);
                if (SameLetters(text.substr(at, name.size()), name)) {
                    at += name.size();
                    reading.pm = pm;
                    return true;
                }
            }
            return false;
        }
        case Field::Zone: {
            if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
                ++at;
                reading.offset = chrono::minutes(0);
            } else if (auto offset = ReadOffset(text, at, 2, false)) {
                reading.offset = *offset;
            }
            // Text that is no full offset is not refused here. It stays unread, so the next token
            // or the end-of-text check in Parse has to deal with it.
            return true;  // no zone is a zone too
        }
        case Field::Offset: {
            // "z" takes one or two hour digits, "zz" exactly two, and three or more letters need
            // the minutes as well, as in "+02:00".
            auto offset = ReadOffset(text, at, token.count == 1 ? 1 : 2, token.count < 3);
            if (offset) reading.offset = *offset;
            return offset.has_value();
        }
        case Field::Era:
            for (std::string_view era : {"A.D.", "AD"}) {
                if (SameLetters(text.substr(at, era.size()), era)) {
                    at += era.size();
                    return true;
                }
            }
            return false;
    }
    return false;
}

std::optional<engine::SystemTime> DateTimeFormat::Parse(std::string_view text) const {
    Reading reading;
    size_t at = 0;
    for (size_t i = 0; i < _tokens.size(); ++i)
        if (!ParseToken(_tokens[i], i, text, at, reading)) return std::nullopt;
    // Left-over text is a failure, so a date followed by a time does not pass as a date alone.
    if (at != text.size()) return std::nullopt;

    const chrono::year_month_day today{chrono::floor<chrono::days>(engine::Clock::UtcNow())};
    // A text with no date part at all gets today's UTC date. Once any part is given, a missing
    // month or day becomes 1 and a missing year the current one: "2026 March" is 1 March 2026, and
    // "March 05" is that day of this year.
    const bool noDate = !reading.year && !reading.month && !reading.day;
    const int year = reading.year.value_or(static_cast<int>(today.year()));
    const unsigned month =
        noDate ? static_cast<unsigned>(today.month()) : static_cast<unsigned>(reading.month.value_or(1));
    const unsigned dayOfMonth =
        noDate ? static_cast<unsigned>(today.day()) : static_cast<unsigned>(reading.day.value_or(1));
    const chrono::year_month_day date{chrono::year{year}, chrono::month{month}, chrono::day{dayOfMonth}};
    // Parts that are each in range can still form no date, such as 30 February; ok() refuses them
    // before the conversion to days.
    if (year < 1 || year > 9999 || !date.ok()) return std::nullopt;
    const chrono::sys_days day{date};
    if (reading.weekday && static_cast<int>(chrono::weekday{day}.c_encoding()) != *reading.weekday) return std::nullopt;

    int hour = reading.hour;
    if (reading.twelveHour) {
        if (hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15. Without an AM or PM mark the hour stays as read.
        if (reading.pm) hour = hour % 12 + (*reading.pm ? 12 : 0);
    } else if (reading.pm && *reading.pm != (hour >= 12)) {
        // With a 24-hour field the mark adds nothing but must agree: 15 with "AM" is refused.
        return std::nullopt;
    }
    if (hour > 23 || reading.minute > 59 || reading.second > 59) return std::nullopt;

    // The clock counts nanoseconds in 64 bits: about 1678 to 2261.
    constexpr auto kLimit = chrono::duration_cast<chrono::days>(engine::SystemTime::duration::max()).count() - 2;
    const auto days = day.time_since_epoch().count();
    // Tested in whole days, before the conversion to the clock's finer unit could overflow. The
    // two days held back in kLimit leave room for the time of day and for an offset of up to
    // 14:59.
    if (days > kLimit || days < -kLimit) return std::nullopt;
    // Subtracting the offset gives UTC: 07:50 at +02:00 becomes 05:50. The nanoseconds are cast on
    // their own, so a clock with coarser ticks drops what it cannot hold.
    const auto sinceEpoch = chrono::duration_cast<engine::SystemTime::duration>(
                                chrono::sys_days::duration(days) + chrono::hours(hour) +
                                chrono::minutes(reading.minute) + chrono::seconds(reading.second) - reading.offset) +
                            chrono::duration_cast<engine::SystemTime::duration>(chrono::nanoseconds(reading.nanos));
    return engine::SystemTime(sinceEpoch);
}

}  // namespace ZorvStudio

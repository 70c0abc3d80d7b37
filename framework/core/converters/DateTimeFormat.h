#pragma once
// Date-time text under a pattern, in the invariant culture (English names, "/" and ":",
// AM/PM). Dates are UTC time points; "K" writes "Z" and an offset read with "K" or "z" is taken
// off, so the point in time is kept.
//
//   yyyy yy y   year (two-digit years read as 1950-2049)      MMMM MMM MM M  month
//   dddd ddd    day name                                      dd d           day
//   HH H / hh h hour, 24 or 12 (with tt or t: AM/PM)          mm m  ss s     minute, second
//   f..f        exactly that many fraction digits (up to 9)   F..F  as many, trailing zeros off
//   K  "Z" or an offset   z zz zzz  the offset   g  "A.D."    'text' "text" \c  literally
//   % before a letter makes it a pattern of its own; a one-letter pattern is a standard one:
//   d D f F g G M o r s t T u Y (for example "o": 2026-12-26T07:50:25.1234567Z).
// Other characters are written and matched as they are. A "." just before F is left out with
// the fraction when the fraction is zero, and is optional when read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"

namespace ZorvStudio {

class DateTimeFormat {
public:
    // Throws std::invalid_argument for an unknown one-letter pattern, an unclosed quote, a
    // trailing "\" or "%", or more than nine fraction digits.
    explicit DateTimeFormat(std::string_view pattern);

    std::string Format(engine::SystemTime time) const;
    // The whole text must fit the pattern and name a real date and time of the clock's range.
    // A pattern without a date reads today's (UTC); one without a year, this year.
    std::optional<engine::SystemTime> Parse(std::string_view text) const;

    const std::string& pattern() const { return _pattern; }

private:
    enum class Field {
        Literal,
        Year,
        Month,
        Day,
        Hour24,
        Hour12,
        Minute,
        Second,
        Fraction,
        TrimmedFraction,
        AmPm,
        Zone,
        Offset,
        Era
    };
    struct Token {
        Field field;
        int count = 0;
        std::string literal;
    };
    struct Reading;

    bool ParseToken(const Token& token, size_t index, std::string_view text, size_t& at, Reading& reading) const;

    std::string _pattern;
    std::vector<Token> _tokens;
};

}  // namespace ZorvStudio

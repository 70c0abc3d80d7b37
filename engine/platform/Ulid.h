#pragma once
// ULIDs: 48 bits of Unix milliseconds from the engine's clock, then 80 random bits from the
// operating system, as 26 Crockford base-32 characters (time first, so they sort by creation).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Ulid {
public:
    static std::string New();
    // The same with a given time and randomness (tests).
    static std::string Make(uint64_t unixMilliseconds, const uint8_t (&random)[10]);
    // The milliseconds of the first ten characters; -1 when they are not Crockford digits.
    static int64_t DecodeTime(std::string_view ulid);
};

}  // namespace engine

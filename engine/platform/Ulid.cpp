/*
 * Packs a timestamp and 80 random bits into 26 base-32 characters, and reads the timestamp back
 * from the first ten. The digit table ascends in character order, so plain string comparison
 * follows time; within one millisecond the order is random.
 */
#include "engine/platform/Ulid.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/platform/OsRandom.h"

namespace engine {
namespace {

constexpr char kCrockford[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

int DigitValue(char c) {
    for (int i = 0; i < 32; ++i)
        if (kCrockford[i] == c) return i;
    return -1;
}

}  // namespace

std::string Ulid::Make(uint64_t unixMilliseconds, const uint8_t (&random)[10]) {
    std::string text(26, '0');
    // Ten characters could hold 50 bits, so with 48 the first is at most '7'.
    uint64_t time = unixMilliseconds & ((uint64_t{1} << 48) - 1);
    // The low five bits come off first, hence the backward fill: 33 gives "0000000011".
    for (int i = 9; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kCrockford[time & 31];
        time >>= 5;
    }
    // 80 bits make 16 characters of 5 bits each, most significant first.
    int bit = 0;
    for (int c = 0; c < 16; ++c) {
        int value = 0;
        for (int k = 0; k < 5; ++k, ++bit) {
            int byte = random[bit / 8];
            // Character 1 takes bits 5 to 9: the low three of byte 0, then the top two of byte 1.
            value = (value << 1) | ((byte >> (7 - bit % 8)) & 1);
        }
        text[static_cast<size_t>(10 + c)] = kCrockford[value];
    }
    return text;
}

std::string Ulid::New() {
    uint8_t random[10];
    OsRandom::Fill(random, sizeof random);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
    return Make(static_cast<uint64_t>(ms < 0 ? 0 : ms), random);
}

int64_t Ulid::DecodeTime(std::string_view ulid) {
    if (ulid.size() < 10) return -1;
    int64_t time = 0;
    for (size_t i = 0; i < 10; ++i) {
        int value = DigitValue(ulid[i]);
        if (value < 0) return -1;
        time = (time << 5) | value;
    }
    return time;
}

}  // namespace engine

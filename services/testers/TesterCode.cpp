/*
 * Derives the code afresh from key and hour for each check, so nothing is stored and nothing has
 * to expire. The hour is part of the hashed text: a code valid at 16:59:59 is normally refused at
 * 17:00:00.
 */
#include "services/testers/TesterCode.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/platform/Hmac.h"

namespace ZorvStudio::RemoteConfigs {

std::string TesterCode::HourText(engine::SystemTime utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm parts{};
    // UTC keeps the text independent of the device's time zone. tm counts years from 1900 and
    // months from 0, so 126 and 11 print as 2026-12.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour);
    return text;
}

std::string TesterCode::For(std::string_view secret, engine::SystemTime utc) {
    if (secret.empty()) return {};
    const std::string digest = engine::Hmac::Sha256Hex(secret, HourText(utc));
    // The digest's first 32 bits, as four decimal digits.
    uint32_t value = 0;
    for (size_t i = 0; i < 8 && i < digest.size(); ++i) {
        const char c = digest[i];
        // Reads lower-case hex digits: a digest starting "0001e240" gives 123456 and the code
        // "3456". Padding keeps leading zeros, so 120007 gives "0007".
        value = value * 16u + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    char code[8];
    std::snprintf(code, sizeof code, "%04u", value % 10000u);
    return code;
}

bool TesterCode::Matches(std::string_view entered, std::string_view secret, engine::SystemTime utc) {
    const std::string expected = For(secret, utc);
    // Without a key the expected code is empty and fails here, even against an empty entry. The
    // loop below relies on both lengths being checked.
    if (expected.size() != kLength || entered.size() != kLength) return false;
    unsigned difference = 0;
    for (size_t i = 0; i < kLength; ++i)
        difference |=
            static_cast<unsigned>(static_cast<unsigned char>(entered[i]) ^ static_cast<unsigned char>(expected[i]));
    return difference == 0;
}

}  // namespace ZorvStudio::RemoteConfigs

/*
 * Floors a UTC time point to whole seconds, splits it with gmtime_r and prints it into the
 * caller's buffer; the string overload does the same through a local buffer and copies the result.
 */
#include "engine/platform/IsoTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {

std::string_view FormatIso8601(SystemTime utc, char (&out)[kIso8601Size]) {
    // Floor to whole seconds, also before 1970, so the text never rounds into the next second.
    auto seconds = std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return "1970-01-01T00:00:00Z";
    const int n = std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    // snprintf returns the untruncated length, so it is capped at 31, the most a 32-byte buffer
    // holds before its terminator.
    return std::string_view(out, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof out - 1) : 0);
}

std::string FormatIso8601(SystemTime utc) {
    char text[kIso8601Size];
    return std::string(FormatIso8601(utc, text));
}

}  // namespace engine

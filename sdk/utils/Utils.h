#pragma once
// The SDK's small helpers: time stamps from the engine's clock, connectivity, the processor
// architecture, the request signature, identifiers, URL escaping, pausing and language codes.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vestrel {

class Utils {
public:
    static int64_t TimestampSeconds();
    static int64_t TimestampMilliseconds();
    static int64_t TimestampMicroseconds();
    static float RealTimeSinceStartup();
    static bool IsInternetConnected();
    // The device's processor architecture, from its processor-type text.
    static std::string DeviceCpuArch();
    static std::string DeviceCpuArch(std::string_view processorType);
    static int64_t ToSeconds(int64_t milliseconds);
    // HMAC-SHA256 of the data keyed with the secret, 64 lower-case hex digits.
    static std::string GenerateHash(std::string_view data, std::string_view secretKey);
    static std::string GenerateUuid(bool upper = false);
    static std::string ReplaceEscapeCharsForUrl(std::string_view text);
    static void PauseGame();
    static void ResumeGame();
    // Two-letter code of the engine's language number; "EN" outside the table.
    static std::string GetISOCodeBy(int language);
};

}  // namespace Vestrel

/*
 * Gathers stateless helpers, several of them thin calls into the engine's clock, platform and time
 * services. The time stamps share one clock and epoch, so they differ only in unit. The rest work
 * on their arguments alone, apart from the pause pair, which changes the engine's time scale for
 * the whole game.
 */
#include "sdk/utils/Utils.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Hmac.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Uuid.h"
#include "sdk/utils/DateTimeExtensions.h"

namespace Vestrel {
namespace {

// Pointer size tells the width of this build, not of the device: a 32-bit build on a 64-bit ARM
// processor reports "ARM".
constexpr bool kIs64Bit = sizeof(void*) == 8;

bool ContainsArm(std::string_view text) {
    // Adding 3 to i, rather than subtracting it from the unsigned size, keeps texts shorter than
    // three characters from wrapping round.
    for (size_t i = 0; i + 3 <= text.size(); ++i) {
        auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
        if (up(text[i]) == 'A' && up(text[i + 1]) == 'R' && up(text[i + 2]) == 'M') return true;
    }
    return false;
}

}  // namespace

int64_t Utils::TimestampSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcNow() - DateTimeExtensions::UnixEpoch)
        .count();
}
int64_t Utils::TimestampMilliseconds() { return DateTimeExtensions::ToUnixTimeMilliseconds(engine::Clock::UtcNow()); }
int64_t Utils::TimestampMicroseconds() { return DateTimeExtensions::ToUnixTimeMicroseconds(engine::Clock::UtcNow()); }
float Utils::RealTimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

bool Utils::IsInternetConnected() {
    return engine::PlatformSystem::Current().reachability().internetReachability() !=
           engine::NetworkReachability::NotReachable;
}

std::string Utils::DeviceCpuArch() { return DeviceCpuArch(engine::PlatformSystem::Current().device().processorType()); }

std::string Utils::DeviceCpuArch(std::string_view processorType) {
    if (processorType == "n/a") return "unsupported_identifier";
    if (ContainsArm(processorType)) return kIs64Bit ? "ARM64" : "ARM";
    return kIs64Bit ? "x86_64" : "x86";
}

// Division drops the fraction towards zero: 1999 gives 1.
int64_t Utils::ToSeconds(int64_t milliseconds) { return milliseconds / 1000; }

std::string Utils::GenerateHash(std::string_view data, std::string_view secretKey) {
    // The key goes first here, the reverse of this method's own parameters; both are text, so a
    // swap would compile and give a different signature.
    return engine::Hmac::Sha256Hex(secretKey, data);
}

std::string Utils::GenerateUuid(bool upper) { return engine::Uuid::New(upper); }

std::string Utils::ReplaceEscapeCharsForUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read unsigned so that those from 0x80 up give valid indexes into kHex. UTF-8 text
    // is escaped byte by byte: C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // written as "+" first, then every "+" becomes %20
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void Utils::PauseGame() { engine::Time::SetTimeScale(0.0f); }
// Sets normal speed, whatever the scale was before the pause.
void Utils::ResumeGame() { engine::Time::SetTimeScale(1.0f); }

std::string Utils::GetISOCodeBy(int language) {
    // The position is the language number, so the order must stay: 10 gives "EN".
    static constexpr const char* kCodes[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL",
                                             "EN", "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS",
                                             "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL", "PT", "RO",
                                             "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI"};
    if (language < 0 || language >= static_cast<int>(std::size(kCodes))) return "EN";
    return kCodes[language];
}

}  // namespace Vestrel

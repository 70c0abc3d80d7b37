#pragma once
// The SDK's tagged log: "[VestrelSDK]<Tag> message" at info, warning or error level while the level
// is Debug, nothing while Suppress; LogAlways writes whatever the level. The level lives in the
// current engine.
#include <exception>
#include <string>
#include <string_view>

#include "engine/storage/EnumNames.h"

namespace Vestrel {

enum class VestrelLogLevel { Debug = 0, Suppress = 1 };
ZS_JSON_ENUM(VestrelLogLevel, {VestrelLogLevel::Debug, "Debug"}, {VestrelLogLevel::Suppress, "Suppress"})

enum class VestrelLogType { Info = 0, Warning = 1, Error = 2 };

class VestrelLogger {
public:
    static constexpr std::string_view LogPrefix = "[VestrelSDK]";

    static VestrelLogLevel Level();
    static void SetLevel(VestrelLogLevel level);

    // Debug: true; Suppress: false; any other value throws std::out_of_range.
    static bool IsLoggingEnabled();
    static std::string AppendPrefix(std::string_view tag);

    static void Log(std::string_view message, std::string_view tag = {});
    static void LogWarning(std::string_view message, std::string_view tag = {});
    static void LogError(std::string_view message, std::string_view tag = {});
    static void LogException(const std::exception& exception);
    static void LogAlways(std::string_view message, VestrelLogType type = VestrelLogType::Info);
};

}  // namespace Vestrel

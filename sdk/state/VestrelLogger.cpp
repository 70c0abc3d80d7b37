/*
 * Filters messages by the engine's log level and puts the SDK's prefix before them. Log,
 * LogWarning and LogError differ only in the level they hand to Write, which does the check and
 * the formatting. LogException and LogAlways also call the engine's log directly, so each settles
 * for itself whether the level counts.
 */
#include "sdk/state/VestrelLogger.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/state/SdkState.h"

namespace Vestrel {
namespace {

void Write(engine::LogLevel level, std::string_view message, std::string_view tag) {
    if (!VestrelLogger::IsLoggingEnabled()) return;
    engine::Log::Write(level, engine::StrCat(VestrelLogger::AppendPrefix(tag), " ", message));
}

}  // namespace

VestrelLogLevel VestrelLogger::Level() {
    SdkState* state = SdkState::Find();
    // When no state is found the level is Debug, so messages still come out.
    return state ? state->logLevel : VestrelLogLevel::Debug;
}

void VestrelLogger::SetLevel(VestrelLogLevel level) { SdkState::Current().logLevel = level; }

bool VestrelLogger::IsLoggingEnabled() {
    switch (Level()) {
        case VestrelLogLevel::Debug:
            return true;
        case VestrelLogLevel::Suppress:
            return false;
    }
    throw std::out_of_range("Level");
}

std::string VestrelLogger::AppendPrefix(std::string_view tag) {
    // Without a tag the angle brackets are left out too.
    if (tag.empty()) return std::string(LogPrefix);
    return engine::StrCat(LogPrefix, "<", tag, ">");
}

void VestrelLogger::Log(std::string_view message, std::string_view tag) { Write(engine::LogLevel::Info, message, tag); }

void VestrelLogger::LogWarning(std::string_view message, std::string_view tag) {
    Write(engine::LogLevel::Warning, message, tag);
}

void VestrelLogger::LogError(std::string_view message, std::string_view tag) {
    Write(engine::LogLevel::Error, message, tag);
}

void VestrelLogger::LogException(const std::exception& exception) {
    // The exception's text bypasses Write, so it needs this check of its own; it is logged without
    // the prefix, after a prefixed "Exception" line.
    if (!IsLoggingEnabled()) return;
    LogError("Exception");
    engine::Log::Error(exception.what());
}

void VestrelLogger::LogAlways(std::string_view message, VestrelLogType type) {
    engine::LogLevel level = type == VestrelLogType::Warning ? engine::LogLevel::Warning
                             : type == VestrelLogType::Error ? engine::LogLevel::Error
                                                             : engine::LogLevel::Info;
    engine::Log::Write(level, engine::StrCat(LogPrefix, " ", message));
}

}  // namespace Vestrel

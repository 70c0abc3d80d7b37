#pragma once
// The framework's coloured console lines, for development builds only: in a release build
// (NDEBUG) every call compiles to nothing.
// The two forms live in differently named inner namespaces, so a program that mixes translation
// units of both kinds still has one definition of each.
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

#ifdef NDEBUG
inline namespace zlogger_release {
#else
inline namespace zlogger_development {
#endif

class ZLogger {
public:
    static constexpr std::string_view Prefix = "[ZORV]";
#ifdef NDEBUG
    static constexpr bool kEnabled = false;
    static void Log(std::string_view) {}
    static void LogAnalytics(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogException(const std::exception&) {}
#else
    static constexpr bool kEnabled = true;
    static void Log(std::string_view message) { engine::Log::Info(Format("orange", message)); }
    static void LogAnalytics(std::string_view message) { engine::Log::Info(Format("white", message)); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(Format("orange", message)); }
    static void LogError(std::string_view message) { engine::Log::Error(Format("red", message)); }
    static void LogException(const std::exception& exception) { engine::Log::Error(exception.what()); }

private:
    static std::string Format(std::string_view colour, std::string_view message) {
        return engine::FormatIndexed(engine::StrCat("<color=", colour, "><b>{0}</b></color> {1}"), Prefix, message);
    }
#endif
};

}  // inline namespace

}  // namespace ZorvStudio

#pragma once
// The application's own facts (the mobile engine's Application product name and version, its
// development-build flag and platform) and the quit request. Values come from the settings file's
// "app" section, with the last crash report the engine kept (none by default). The low-memory
// notice is an event that tests and the host raise. The build number is not here: the game reads it from its native
// utility through the AndroidBridge, which on Linux finds none.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/storage/EnumNames.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
ZS_JSON_ENUM(RuntimePlatform, {RuntimePlatform::LinuxPlayer, "LinuxPlayer"}, {RuntimePlatform::Android, "Android"},
             {RuntimePlatform::IPhonePlayer, "IPhonePlayer"})

struct CrashReport {
    int64_t timeUnixMs = 0;
    std::string text;
};

struct AppSettings {
    std::string productName = "Arcade Idle";
    // The newest version the built-in update list names, so a fresh install is offered no update.
    std::string version = "1.4.1";
    std::string identifier = "com.zorvstudio.arcadeidle";  // the package name
#ifdef NDEBUG
    bool developmentBuild = false;
#else
    bool developmentBuild = true;
#endif
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<CrashReport> lastCrashReport;
};

class AppInfo {
public:
    AppSettings& settings() { return _settings; }

    const std::string& productName() const { return _settings.productName; }
    const std::string& version() const { return _settings.version; }
    const std::string& identifier() const { return _settings.identifier; }
    bool isDevelopmentBuild() const { return _settings.developmentBuild; }
    RuntimePlatform platform() const { return _settings.platform; }

    const std::optional<CrashReport>& lastCrashReport() const { return _settings.lastCrashReport; }
    // The system's low-memory notice.
    Event<> onLowMemory;
    void NotifyLowMemory() { onLowMemory.Raise(); }

    // Asks the engine to quit after this frame (engine::Application::Quit).
    void Quit();
    int quitRequests() const { return _quitRequests; }

private:
    AppSettings _settings;
    int _quitRequests = 0;
};

}  // namespace engine

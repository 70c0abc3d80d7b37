/*
 * Builds the version and device text from platform facts and ties the native utility object to the
 * engine's life. RunOnStart makes that object and attaches its release to the relay's quit event.
 * The version text asks it for the bundle part, so that part is empty until RunOnStart has run.
 */
#include "framework/core/app/ApplicationUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/core/app/ApplicationLifecycleRelay.h"
#include "framework/core/app/ApplicationUtilsAndroid.h"

namespace ZorvStudio {

namespace {
// Does no frame work: it is a subsystem so that the flag belongs to the engine and a new engine
// starts unset.
struct StartRecord final : engine::Subsystem {
    explicit StartRecord(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
    bool started = false;
};
}  // namespace

void ApplicationUtils::RunOnStart() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    StartRecord& record = engine->GetSubsystem<StartRecord>();
    if (record.started) return;
    // Set before the work, so a repeated call cannot attach a second quit handler.
    record.started = true;
    // Without a relay no release is attached, but Init still runs.
    if (ApplicationLifecycleRelay* relay = ApplicationLifecycleRelay::Ensure())
        relay->onQuitting.Attach([] { ApplicationUtilsAndroid::Release(); });
    ApplicationUtilsAndroid::Init();
}

std::string ApplicationUtils::GetAppBundledVersion() {
    return engine::StrCat(engine::PlatformSystem::Current().app().version(), "(",
                          ApplicationUtilsAndroid::getBundleVersion(), ")");
}

std::string ApplicationUtils::GetAppBulkInfo() {
    engine::PlatformSystem& platform = engine::PlatformSystem::Current();
    const engine::DeviceInfo& device = platform.device();
    return engine::StrCat("\n", "\n\n---DO NOT CHANGE INFO BELOW---\n", "Game Name: ", platform.app().productName(),
                          "\n", "Game Version: ", GetAppBundledVersion(), "\n", "Device Model: ", device.deviceModel(),
                          "\n", "Device UDID: ", device.deviceUniqueIdentifier(), "\n",
                          "Device OS: ", device.operatingSystem(), "\n");
}

void ApplicationUtils::QuitApplication() { engine::PlatformSystem::Current().app().Quit(); }

}  // namespace ZorvStudio

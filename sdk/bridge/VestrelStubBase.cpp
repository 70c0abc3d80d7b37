/*
 * Takes the stubs' shared answers from the engine and the SDK's own state instead of a native
 * controller. Version and language are read from the current platform system at each call, so that
 * system must be in place first.
 */
#include "sdk/bridge/VestrelStubBase.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelManifest.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

std::string VestrelStubBase::GetSdkVersion() { return VestrelManifest::SdkVersion; }
std::string VestrelStubBase::GetAppVersion() { return engine::PlatformSystem::Current().app().version(); }
std::string VestrelStubBase::GetLocale() {
    return Utils::GetISOCodeBy(engine::PlatformSystem::Current().device().systemLanguage());
}
void VestrelStubBase::RequestPermissionForAppTracking() {
    VestrelLogger::LogWarning("App Tracking Transparency is only supported for iOS platform.", "ATT");
}
// Hands out the figure held by DiagnosticUtils; nothing is measured here.
int VestrelStubBase::GetMemoryUsage() { return DiagnosticUtils::Instance().MemoryUsage; }
int VestrelStubBase::GetMemoryUsagePercentage() { return DiagnosticUtils::Instance().MemoryUsagePercentage; }

}  // namespace Vestrel

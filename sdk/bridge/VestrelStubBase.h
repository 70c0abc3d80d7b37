#pragma once
// What the bridge answers without a device, shared by the editor and web stubs: neither sends nor
// shows anything.
#include <string>

#include "sdk/bridge/VestrelPlugin.h"

namespace Vestrel {

// Shared answers of the two stubs.
class VestrelStubBase : public VestrelPlugin {
public:
    std::string GetSdkVersion() override;
    std::string GetAppVersion() override;
    std::string GetAppBuildNumber() override { return "0"; }
    std::string GetLocale() override;
    std::string GetConsentStatus() override { return "NotDetermined"; }
    std::string GetAdvertisementId() override { return {}; }
    void RequestPermissionForAppTracking() override;
    int GetMemoryUsage() override;
    int GetMemoryUsagePercentage() override;
};

}  // namespace Vestrel

#pragma once
// The SDK's native part on the desktop, registered on the engine's AndroidBridge under the Android
// class name, so the wrapper's by-name calls run as on a phone. It runs on the main thread. It
// answers the app version (AppInfo) and build "0", the locale as the ISO code, the advertising id
// (platform.json attribution.advertisingId), the memory figures (/proc, sampled at most once a
// second of real time) and the first-install time ("FirstInstallTime.dat", written at the first
// ask). Its dialogs are logged and recorded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AndroidObject.h"
#include "engine/platform/CallRecord.h"

namespace Vestrel {

class VestrelDesktopController final : public engine::AndroidObject,
                                       public std::enable_shared_from_this<VestrelDesktopController> {
public:
    // Registers a controller on the current engine's bridge and answers it.
    static std::shared_ptr<VestrelDesktopController> Register();

    std::optional<engine::BridgeValue> Call(std::string_view method, const engine::BridgeArgs& args) override;

    // The dialogs asked for, with their texts.
    const engine::CallRecord& dialogs() const { return _dialogs; }

private:
    void SampleMemory();
    int64_t FirstInstallTime();
    engine::BridgeValue NativeRequest(const engine::BridgeArgs& args);
    engine::BridgeValue Dialog(std::string_view method, const engine::BridgeArgs& args);

    engine::CallRecord _dialogs;
    double _memorySampledAt = -1.0;
    int _memoryUsage = 1;
    int _memoryPercentage = 1;
};

}  // namespace Vestrel

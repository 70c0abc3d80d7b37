#include "content/SdkWiring.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "sdk/Vestrel.h"
#include "sdk/attribution/AdjustHelper.h"
#include "sdk/state/VestrelCallbacks.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelSettings.h"

namespace Game::Content {

void WireSdk(engine::Engine& engine) {
    using Game::Scripts::Managers::VestrelSdkSeam;
    // The SDK's packaged settings: its defaults (the account keys come from account.json).
    engine.GetSubsystem<ZorvStudio::SettingsRegistry>().Register(std::string(Vestrel::VestrelSettings::kAssetName),
                                                                 std::make_shared<Vestrel::VestrelSettings>());
    VestrelSdkSeam& seam = engine.GetSubsystem<VestrelSdkSeam>();
    seam.initialize = [] { Vestrel::Initialize(); };
    seam.vestrelId = [] { return Vestrel::VestrelId(); };
    seam.attributionChanged = [](const engine::AttributionInfo& info) {
        Vestrel::AdjustHelper::OnAttributionChange(info);
    };
    seam.log = [](const std::string& message) { Vestrel::VestrelLogger::Log(message); };
    // The SDK's callback lists belong to this engine; the seam is looked up at the raise.
    Vestrel::VestrelCallbacks::Add(Vestrel::CallbackType::OnSDKInitialized, [](const Vestrel::CallbackArgument&) {
        if (VestrelSdkSeam* current = VestrelSdkSeam::Current()) current->sdkInitialized.Raise();
    });
}

}  // namespace Game::Content

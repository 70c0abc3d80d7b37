#pragma once
// The SDK's settings asset ("Vestrel/Settings"). The app id, the secret and the back-end address
// are account keys: they come from account.json (AccountSettings), never from the asset, and the
// secret is never logged.
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/EnumNames.h"
#include "framework/core/events/SettingsAsset.h"
#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

enum class VestrelAPIType { Dev = 0, Test = 1, Prod = 2 };
ZS_JSON_ENUM(VestrelAPIType, {VestrelAPIType::Dev, "Dev"}, {VestrelAPIType::Test, "Test"},
             {VestrelAPIType::Prod, "Prod"})

class VestrelSettings : public ZorvStudio::SettingsAsset {
public:
    static constexpr std::string_view kAssetName = "Vestrel/Settings";

    std::string appId;
    std::string appSecret;
    bool isConsentFlowActive = true;
    float openTimeout = 5.0f;  // seconds of game time
    VestrelLogLevel logLevel = VestrelLogLevel::Debug;
    VestrelAPIType apiEnvironment = VestrelAPIType::Dev;
    bool isDebugActive = false;
    float throttleDelay = 1.0f;
    bool useExplicitApiUrl = false;
    std::string explicitApiUrl = "http://localhost:8080/v1";
    // The back-end's base address, ending in "/v2" (account.json).
    std::string baseAddress;
    // Where the support view's mail goes; empty: the view logs and opens nothing.
    std::string supportAddress;

    // The settings in force for the current engine: the packaged asset (defaults, logged once, when
    // none is registered) with the account's keys.
    static VestrelSettings& Current();
};

}  // namespace Vestrel

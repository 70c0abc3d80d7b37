/*
 * Builds the settings on first use and keeps them in the engine's state, so later calls return the
 * same object. A change to the account's keys after that does not reach it.
 */
#include "sdk/state/VestrelSettings.h"

#include "engine/core/Strings.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/state/managers/AccountSettings.h"
#include "sdk/state/SdkState.h"

namespace Vestrel {

VestrelSettings& VestrelSettings::Current() {
    SdkState& state = SdkState::Current();
    if (state.settings) return *state.settings;
    std::shared_ptr<VestrelSettings> loaded;
    auto* registry = ZorvStudio::SettingsRegistry::Current();
    auto asset = registry ? std::dynamic_pointer_cast<VestrelSettings>(registry->Find(kAssetName)) : nullptr;
    if (asset) {
        // The keys below are written into a copy, which keeps the secret out of the registered
        // asset.
        loaded = std::make_shared<VestrelSettings>(*asset);
    } else {
        if (!state.settingsErrorLogged) {
            state.settingsErrorLogged = true;
            VestrelLogger::LogError(engine::StrCat("Error getting Settings in InitSettings: no settings asset \"",
                                                   kAssetName, "\" is registered; the defaults are used."));
        }
        loaded = std::make_shared<VestrelSettings>();
    }
    // Runs for the asset and for the defaults alike, replacing whatever keys either held.
    const auto& account = Game::Scripts::Managers::AccountSettings::Current().vestrel;
    loaded->appId = account.appId;
    loaded->appSecret = account.appSecret;
    loaded->baseAddress = account.baseAddress;
    state.settings = loaded;
    return *loaded;
}

}  // namespace Vestrel

/*
 * Both overloads pack their arguments and go through one helper, which makes the static Java call
 * and logs a failure without passing it to the caller.
 */
#include "game/state/ads/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/PlatformSystem.h"

namespace Game::Scripts::Managers {

namespace {

void Call(const engine::BridgeArgs& args) {
    engine::BridgeResult result =
        engine::PlatformSystem::Current().bridge().CallStatic(AdSettings::kClassName, AdSettings::kMethod, args);
    // Off Android the class is missing; the network then simply keeps its defaults.
    if (!result.ok()) engine::Log::Info(engine::StrCat("AdSettings: ", result.error));
}

}  // namespace

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options) { Call({options}); }

// The braces give the bridge exact 32-bit integers and reject a narrowing conversion at compile
// time.
void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    Call({options, int32_t{country}, int32_t{state}});
}

}  // namespace Game::Scripts::Managers

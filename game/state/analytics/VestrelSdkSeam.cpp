/*
 * Passes event calls to the hook held by the current engine's seam. A call made without an engine,
 * or with the hook unset, is dropped without an error.
 */
#include "game/state/analytics/VestrelSdkSeam.h"

#include "engine/core/Engine.h"

namespace Game::Scripts::Managers {

VestrelParams VestrelParams::New(const AnalyticsDictionary* dictionary) {
    return dictionary ? VestrelParams{*dictionary} : VestrelParams{};
}

VestrelSdkSeam* VestrelSdkSeam::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<VestrelSdkSeam>() : nullptr;
}

// An exception thrown by the hook passes on to the caller.
void VestrelSdkSeam::Event(const std::string& name, int level, const VestrelParams& parameters) {
    if (auto* seam = Current(); seam && seam->event) seam->event(name, level, parameters);
}

}  // namespace Game::Scripts::Managers

/*
 * Keeps the remote settings in a subsystem of the running engine, which both static accessors look
 * up on each call.
 */
#include "game/state/RemoteConfigData.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace ZorvStudio::RemoteConfigs {

namespace {
RemoteConfigData& Current() {
    engine::Engine* engine = engine::Engine::Current();
    // Throws because Configs returns a reference and has no record to refer to.
    if (!engine) throw std::logic_error("RemoteConfigData needs a running engine");
    return engine->GetSubsystem<RemoteConfigData>();
}
}  // namespace

RemoteConfig& RemoteConfigData::Configs() { return Current()._configs; }

void RemoteConfigData::SetConfigs(RemoteConfig configs) { Current()._configs = std::move(configs); }

}  // namespace ZorvStudio::RemoteConfigs

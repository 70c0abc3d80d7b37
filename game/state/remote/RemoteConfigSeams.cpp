/*
 * Reaches the hooks registered on the current engine, and gives null or an empty string when there
 * is no engine or no hook.
 */
#include "game/state/remote/RemoteConfigSeams.h"

#include "engine/core/Engine.h"

namespace ZorvStudio::RemoteConfigs {

RemoteConfigSeams* RemoteConfigSeams::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<RemoteConfigSeams>() : nullptr;
}

IRemoteDebugger* RemoteConfigSeams::TesterPanel() {
    RemoteConfigSeams* seams = Current();
    if (!seams) return nullptr;
    // Null as well when the registered behaviour does not implement IRemoteDebugger.
    return dynamic_cast<IRemoteDebugger*>(seams->testerPanel.Get());
}

std::string RemoteConfigSeams::SdkUserId() {
    RemoteConfigSeams* seams = Current();
    if (!seams || !seams->sdkUserId) return {};
    return seams->sdkUserId();
}

}  // namespace ZorvStudio::RemoteConfigs

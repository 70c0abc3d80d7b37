/*
 * Stores shared settings assets by name and reaches the registry through the current engine, so
 * lookups follow whichever engine is current.
 */
#include "framework/core/events/SettingsRegistry.h"

#include "engine/core/Engine.h"

namespace ZorvStudio {

SettingsRegistry::SettingsRegistry(engine::Engine&) {}

SettingsRegistry* SettingsRegistry::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<SettingsRegistry>() : nullptr;
}

void SettingsRegistry::Register(const std::string& name, std::shared_ptr<SettingsAsset> asset) {
    _assets[name] = std::move(asset);
}

std::shared_ptr<SettingsAsset> SettingsRegistry::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second;
}

}  // namespace ZorvStudio

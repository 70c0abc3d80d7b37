#pragma once
// The packaged settings assets of the current engine, by name. content/ registers each asset under
// its class name at start-up; BaseSettings<T>::Current reads them from here.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "framework/core/events/SettingsAsset.h"

namespace engine {
class Engine;
}

namespace ZorvStudio {

class SettingsRegistry : public engine::Subsystem {
public:
    explicit SettingsRegistry(engine::Engine& engine);

    // The current engine's registry, or null without an engine.
    static SettingsRegistry* Current();

    // Replaces any asset of that name.
    void Register(const std::string& name, std::shared_ptr<SettingsAsset> asset);
    std::shared_ptr<SettingsAsset> Find(std::string_view name) const;
    // True the first time a name is reported missing, so the miss is logged once.
    bool MarkMissing(const std::string& name) { return _reportedMissing.insert(name).second; }

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    std::map<std::string, std::shared_ptr<SettingsAsset>, std::less<>> _assets;
    std::set<std::string> _reportedMissing;
};

}  // namespace ZorvStudio

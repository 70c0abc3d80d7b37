#pragma once
// The current remote settings, one record per engine (defaults until remote values arrive).
#include "engine/core/Subsystem.h"
#include "game/state/RemoteConfig.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::RemoteConfigs {

class RemoteConfigData : public engine::Subsystem {
public:
    explicit RemoteConfigData(engine::Engine&) {}

    // The current engine's record; needs a running engine.
    static RemoteConfig& Configs();
    static void SetConfigs(RemoteConfig configs);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    RemoteConfig _configs;
};

}  // namespace ZorvStudio::RemoteConfigs

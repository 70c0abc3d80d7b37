#pragma once
// The maker SDK's custom events as the game state sends them. The SDK sets `event` when it starts
// (per engine); unset, nothing is sent. Its user id is RemoteConfigSeams::SdkUserId.
#include <functional>
#include <string>

#include "engine/core/Subsystem.h"
#include "game/state/analytics/AnalyticsDictionary.h"

namespace engine {
class Engine;
}

namespace Game::Scripts::Managers {

// The SDK's event parameters: the dictionary as given (none: empty).
struct VestrelParams {
    AnalyticsDictionary entries;
    static VestrelParams New(const AnalyticsDictionary* dictionary);
};

class VestrelSdkSeam : public engine::Subsystem {
public:
    static constexpr int kNoLevel = -1;

    explicit VestrelSdkSeam(engine::Engine&) {}

    // The SDK's event call: name, level (kNoLevel for none), parameters. May throw.
    std::function<void(const std::string& name, int level, const VestrelParams& parameters)> event;

    // The current engine's seam, or null without an engine.
    static VestrelSdkSeam* Current();
    static void Event(const std::string& name, int level, const VestrelParams& parameters);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace Game::Scripts::Managers

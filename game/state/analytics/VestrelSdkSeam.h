#pragma once
// The maker SDK as the game calls it: its custom events, its start, its install id, its
// attribution record and its ready event. content/ sets the hooks from sdk/ (per engine); unset,
// nothing is sent and nothing starts. Its user id is RemoteConfigSeams::SdkUserId.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/AttributionTypes.h"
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
    // Starts the SDK, which raises sdkInitialized once it is ready (never, when it stops).
    std::function<void()> initialize;
    // The SDK's install id.
    std::function<std::string()> vestrelId;
    // Records the install's attribution for the back-end.
    std::function<void(const engine::AttributionInfo& attribution)> attributionChanged;
    // The SDK's own logger; unset, lines go to the engine's log.
    std::function<void(const std::string& message)> log;
    // Raised by the SDK when it is ready.
    engine::Event<> sdkInitialized;

    // Whether the SDK's start is wired at all.
    bool isWired() const { return static_cast<bool>(initialize); }

    // The current engine's seam, or null without an engine.
    static VestrelSdkSeam* Current();
    static void Event(const std::string& name, int level, const VestrelParams& parameters);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace Game::Scripts::Managers

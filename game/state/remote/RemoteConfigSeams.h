#pragma once
// What remote configuration needs from higher layers, registered by them (per engine): the
// tester panel and the back-end SDK's user id. With nothing registered the device is no tester
// and the id is empty.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::RemoteConfigs {

// The tester panel as remote configuration sees it.
class IRemoteDebugger {
public:
    virtual ~IRemoteDebugger() = default;
    // The remote tester list: id -> the device's advertising id.
    virtual void SetPremiumUsers(std::map<std::string, std::string> users) = 0;
    // Asks for the device's advertising id and decides IsPremiumUser when it arrives.
    virtual void CheckIdfa() = 0;
    virtual bool IsPremiumUser() const = 0;
    // The saved switch "remote config excluded".
    virtual bool isRemoteConfigExcluded() const = 0;
};

class RemoteConfigSeams : public engine::Subsystem {
public:
    explicit RemoteConfigSeams(engine::Engine&) {}

    engine::Ref<engine::Behaviour> testerPanel;  // implements IRemoteDebugger
    std::function<std::string()> sdkUserId;      // the SDK's user id

    // The current engine's seams, or null without an engine.
    static RemoteConfigSeams* Current();
    static IRemoteDebugger* TesterPanel();
    static std::string SdkUserId();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace ZorvStudio::RemoteConfigs

/*
 * Supplies the fixture, fakes and shortcuts shared by the analytics tests. SetUp points the SDK
 * hooks at fixture fields and creates the splash and tester switches, and MakeManager links both
 * to a new manager. A test then acts on that manager and reads the outcome from vestrelCalls,
 * Sent() or the two service accessors.
 */
#pragma once
// A fresh engine over a fresh folder with the analytics manager as the first scene builds it:
// tester switches and splash linked before it wakes, the maker SDK seam recording its events.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/ITesterSwitches.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeReadinessCounter.h"

namespace analytics_testing {

using namespace Game::Scripts::Managers;
using ZorvStudio::ArcadeIdleSystem::CostType;
namespace RemoteConfigs = ZorvStudio::RemoteConfigs;

constexpr float kFrame = 1.0f / 60.0f;

using CountingSplash = game_testing::FakeReadinessCounter;

// It is a Behaviour so that it can be attached to a game object, and an ITesterSwitches so that
// the manager can be linked to it.
class FakeTesterSwitches : public engine::Behaviour, public ITesterSwitches {
public:
    int inits = 0;
    bool analyticsDisabled = false;
    engine::Event<> changed;

    void Init() override { ++inits; }
    bool IsAnalyticsDisabled() const override { return analyticsDisabled; }
    engine::Event<>& onSettingsChange() override { return changed; }
    // The flag is stored before the event is raised, so a handler that queries IsAnalyticsDisabled
    // sees the new value. The event is raised even when the value has not changed.
    void Change(bool disabled) {
        analyticsDisabled = disabled;
        changed.Raise();
    }
    bool IsAdsDisabled() const override { return false; }
};

// Keeps how many parameters a call carried, not the parameters themselves.
struct VestrelCall {
    std::string name;
    int level = 0;
    size_t parameterCount = 0;
};

class AnalyticsTest : public ::testing::Test {
protected:
    // Member order matters. The engine is built from the folder's path, and the log capture must
    // already exist to hear its start-up messages. Destruction runs in reverse, so the engine goes
    // while both are still there.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::vector<VestrelCall> vestrelCalls;
    // When set, the event hook throws before it records, so a refused call leaves no entry in
    // vestrelCalls.
    bool vestrelThrows = false;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    CountingSplash* splash = nullptr;
    FakeTesterSwitches* switches = nullptr;

    void SetUp() override {
        auto& seam = *VestrelSdkSeam::Current();
        RemoteConfigs::RemoteConfigSeams::Current()->sdkUserId = [] { return std::string("vid-1"); };
        // The hook captures the fixture by pointer, so it may be called only while this test
        // object is alive.
        seam.event = [this](const std::string& name, int level, const VestrelParams& params) {
            if (vestrelThrows) throw std::runtime_error("sdk refused");
            vestrelCalls.push_back({name, level, params.entries.size()});
        };
        splash = engine::GameObject::Create("Splash")->AddComponent<CountingSplash>();
        switches = engine::GameObject::Create("RemoteDebugger")->AddComponent<FakeTesterSwitches>();
    }

    AnalyticsManager* MakeManager(bool analyticsDisabled = false) {
        // Written directly instead of through Change: the new manager is not listening yet and has
        // to find the value when it wakes.
        switches->analyticsDisabled = analyticsDisabled;
        engine::GameObject* go = engine::GameObject::Create("Managers");
        // The object stays inactive while the component is added and linked. Otherwise the manager
        // would wake with splash and remoteDebugger still unset.
        go->SetActive(false);
        auto* manager = go->AddComponent<AnalyticsManager>();
        manager->splash = splash;
        manager->remoteDebugger = switches;
        go->SetActive(true);
        return manager;
    }

    static void SetVestrelActive(bool on) { RemoteConfigs::RemoteConfigData::Configs().isVestrelActive = on; }

    engine::AnalyticsService& analytics() { return engine::PlatformSystem::Current().analytics(); }
    engine::AttributionService& attribution() { return engine::PlatformSystem::Current().attribution(); }

    // "service name" per journal line, in send order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        // Sent is const and so cannot call the non-const analytics() helper; it goes to the
        // platform system itself.
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            lines.push_back(e.service + " " + e.name);
        return lines;
    }
};

}  // namespace analytics_testing

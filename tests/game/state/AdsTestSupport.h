/*
 * Prepares a game in which rewarded ads can be driven by hand. SetUp stores the account keys and
 * registers the panel before a test makes a manager, then MakeAds, StartedAds and ReadyAds build
 * on one another, each taking the manager one stage further. They emit the SDK's signals
 * themselves and step the engine between them, and Recorder collects the results the manager hands
 * back.
 */
#pragma once
// The analytics fixture plus a mediation manager over the rewarded stand-in, account keys set,
// and a tester panel registered for remote configuration.
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/platform/RewardedAdService.h"
#include "framework/core/events/IGameEventListener.h"
#include "framework/core/events/Void.h"
#include "game/state/ads/AppLovinMaxManager.h"
#include "game/state/managers/AccountSettings.h"

namespace analytics_testing {

constexpr const char* kSdkKey = "sdkKey-abcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kUnit = "0123456789abcdef";

class FakeTesterPanel : public engine::Behaviour, public RemoteConfigs::IRemoteDebugger {
public:
    bool premium = false;
    void SetPremiumUsers(std::map<std::string, std::string>) override {}
    void CheckIdfa() override {}
    bool IsPremiumUser() const override { return premium; }
    bool isRemoteConfigExcluded() const override { return false; }
};

class ReadyCounter : public ZorvStudio::IGameEventListener<ZorvStudio::Void> {
public:
    int raised = 0;
    void OnEventRaised(const ZorvStudio::Void&) override { ++raised; }
};

struct Answer {
    bool earned = false;
    bool onMainThread = false;
};

class AdsTest : public AnalyticsTest {
protected:
    std::vector<Answer> answers;
    // Lives on its own game object; the fixture keeps the pointer so a test can flip premium and
    // does not delete it.
    FakeTesterPanel* panel = nullptr;

    void SetUp() override {
        AnalyticsTest::SetUp();
        AccountSettings& account = AccountSettings::Current();
        account.mediationSdkKey = kSdkKey;
        account.rewardedAdUnitIds = {kUnit};
        panel = engine::GameObject::Create("TesterPanel")->AddComponent<FakeTesterPanel>();
        RemoteConfigs::RemoteConfigSeams::Current()->testerPanel = panel;
        // With manual callbacks the helpers below decide when initialisation and loads are
        // reported, through the Emit calls.
        ads().settings().callbacks = engine::AdCallbackMode::Manual;
    }

    engine::RewardedAdService& ads() { return engine::PlatformSystem::Current().rewardedAds(); }

    AppLovinMaxManager* MakeAds(const char* name = "Ads") {
        auto* manager = engine::GameObject::Create(name)->AddComponent<AppLovinMaxManager>();
        return manager;
    }

    // Started, initialised and past the first load's wait.
    AppLovinMaxManager* StartedAds() {
        AppLovinMaxManager* manager = MakeAds();
        AdsManager::Init(manager);
        ads().EmitSdkInitialized(true);
        Advance(5.1f);
        return manager;
    }

    // The emitted unit has to be the one SetUp put into rewardedAdUnitIds.
    AppLovinMaxManager* ReadyAds() {
        AppLovinMaxManager* manager = StartedAds();
        ads().EmitLoaded(kUnit);
        engine.Step(kFrame);
        return manager;
    }

    void Advance(float seconds, float step = 0.1f) {
        // The small tolerance absorbs rounding from repeated float addition, which could otherwise
        // add a step: Advance(5.1f) makes 51 steps of 0.1. A remainder is rounded up, so 0.25
        // seconds makes three steps.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.Step(step);
    }

    AdsManager::Callback Recorder() {
        // Takes the calling thread as the main one, so call Recorder from the test body. The
        // callback also captures the fixture and must not outlive it.
        const auto mainThread = std::this_thread::get_id();
        return [this, mainThread](bool earned) {
            answers.push_back({earned, std::this_thread::get_id() == mainThread});
        };
    }

    size_t Loads() const { return engine::PlatformSystem::Current().rewardedAds().calls().Count("LoadRewardedAd"); }
};

}  // namespace analytics_testing

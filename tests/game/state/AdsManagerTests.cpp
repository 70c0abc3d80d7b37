/*
 * Tests the rewarded-advertisement manager against a scripted SDK, along with the dispatcher that
 * carries SDK callbacks to the main thread. A test emits callbacks by hand, some from a second
 * thread, then steps the engine so the queued work runs, and reads the recorded answers, the load
 * count, the journals or the log. The rule behind much of it is that a display request gets
 * exactly one answer, whether the advertisement is watched, closed, broken, replaced or never
 * shown. Starting a manager goes through AdsManager, which keeps one current instance.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "game/state/managers/ManagerSeams.h"

namespace analytics_testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AdsTest, DisplayBeforeStartOrWithoutFillAnswersFalseAtOnce) {
    AppLovinMaxManager* manager = MakeAds();
    // Asked before Init, so no SDK is running. The answer must arrive inside the call, as no step
    // follows before it is checked; a caller waiting for it would otherwise hang.
    manager->DisplayRewardedAd(Recorder());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].earned);

    AdsManager::Init(manager);
    ads().EmitSdkInitialized(true);
    engine.Step(kFrame);
    EXPECT_TRUE(manager->IsInitialized());
    manager->DisplayRewardedAd(Recorder());  // nothing loaded yet
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].earned);
    // With nothing loaded the request is refused in the manager and does not reach the SDK.
    EXPECT_EQ(ads().calls().Count("ShowRewardedAd"), 0u);
}

TEST_F(AdsTest, StartSetsUpTheSdkFromConfiguration) {
    size_t logLinesAtBridgeCall = 0;
    engine::BridgeArgs bridgeArgs;
    auto adSettings = std::make_shared<engine::FakeAndroidObject>();
    adSettings->OnCall("setDataProcessingOptions", [&](const engine::BridgeArgs& args) {
        // Remembers how many lines were logged when the bridge was called. With n lines at that
        // moment, entry n - 1 is the last one before the call and entry n the first one after it,
        // which proves the call falls between the two messages.
        logLinesAtBridgeCall = log.entries().size();
        bridgeArgs = args;
        return engine::BridgeValue{};
    });
    engine::PlatformSystem::Current().bridge().RegisterClass("com.facebook.ads.AdSettings", adSettings);

    // The premium flag decides both the creative debugger and verbose logging, so the whole start
    // is run once with it off and once with it on.
    for (bool tester : {false, true}) {
        SCOPED_TRACE(tester);
        panel->premium = tester;
        // Entry positions are used as indexes below, so each round has to start from an empty log.
        log.Clear();
        AppLovinMaxManager* manager = MakeAds();
        AdsManager::Init(manager);
        EXPECT_EQ(ads().creativeDebuggerEnabled(), tester);
        EXPECT_EQ(ads().verboseLogging(), tester);
        ASSERT_GE(logLinesAtBridgeCall, 1u);
        EXPECT_NE(log.entries()[logLinesAtBridgeCall - 1].message.find("AdSettings SetDataProcessingOptions setting"),
                  std::string::npos);
        EXPECT_NE(log.entries().at(logLinesAtBridgeCall).message.find("AdSettings SetDataProcessingOptions set!"),
                  std::string::npos);
        ASSERT_EQ(bridgeArgs.size(), 1u);
        // One argument, an empty list of options, and not a call without arguments.
        EXPECT_EQ(std::get<std::vector<std::string>>(bridgeArgs[0]), Strings{});
        EXPECT_EQ(ads().sdkKey(), kSdkKey);
        EXPECT_EQ(ads().userId(), "vid-1");
        EXPECT_EQ(ads().calls().Last("SetExtraParameter")->parameters,
                  (engine::Json{{"key", "vestrel_id"}, {"value", "vid-1"}}));
        EXPECT_EQ(manager->IsInitialized(), false);
        // Destroyed at once so the next round starts without a current manager.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(AdsTest, StartedCallbackInitialisesAndLoadsFiveSecondsLater) {
    // A start the SDK reports as failed is treated like a good one: the manager still becomes
    // initialised and still loads, and only the logged result differs.
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        log.Clear();
        AppLovinMaxManager* manager = MakeAds();
        AdsManager::Init(manager);
        const size_t loadsBefore = Loads();
        std::thread sdk([&] { ads().EmitSdkInitialized(success); });
        // Joined before the check, so the callback has certainly been made. The manager is still
        // not initialised because the work is only queued until the next step.
        sdk.join();
        EXPECT_FALSE(manager->IsInitialized());  // not before the pump
        engine.Step(kFrame);
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_TRUE(log.Contains("AppLovin SDK is initialized, start loading ads"));
        EXPECT_TRUE(log.Contains(success ? "Applovin IsSuccessfullyInitialized: True"
                                         : "Applovin IsSuccessfullyInitialized: False"));
        // The first load is due 5 seconds after the callback is handled. At 4.8 none has been
        // made, and at 5.1 there is exactly one.
        Advance(4.8f);
        EXPECT_EQ(Loads(), loadsBefore);
        Advance(0.3f);
        EXPECT_EQ(Loads(), loadsBefore + 1);
        EXPECT_TRUE(log.Contains("Load the first rewarded ad"));
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

enum class Sdk { Reward, Hide, DisplayFailed };

// One way an advertisement can end: the callbacks in the order the SDK sends them, the answer the
// game must get and the number of loads that follow. A late reward still earns and does not cause
// a second load.
struct ContractCase {
    const char* name;
    std::vector<Sdk> callbacks;
    bool earned;
    size_t reloads;
};

TEST_F(AdsTest, ContractAnswersOnceOnTheMainThread) {
    const ContractCase cases[] = {
        {"reward then hide", {Sdk::Reward, Sdk::Hide}, true, 1},
        {"hide alone", {Sdk::Hide}, false, 1},
        {"display failed", {Sdk::DisplayFailed}, false, 1},
        {"hide then late reward", {Sdk::Hide, Sdk::Reward}, true, 1},
    };
    AppLovinMaxManager* manager = ReadyAds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Showing uses up the loaded advertisement, so each case announces a new one before it
        // asks to display.
        ads().EmitLoaded(kUnit);
        engine.Step(kFrame);
        ASSERT_TRUE(manager->IsRewardedAdsReady());
        manager->DisplayRewardedAd(Recorder());
        EXPECT_TRUE(answers.empty());
        // Taken after the display, so the difference below counts only loads caused by the way the
        // advertisement ended.
        const size_t loads = Loads();
        std::thread sdk([&] {
            ads().EmitDisplayed(kUnit);
            for (Sdk step : c.callbacks) {
                if (step == Sdk::Reward) ads().EmitReward(kUnit);
                if (step == Sdk::Hide) ads().EmitHidden(kUnit);
                if (step == Sdk::DisplayFailed) ads().EmitDisplayFailed(kUnit, engine::MakeAdError(-5, "broken"));
            }
        });
        sdk.join();
        EXPECT_TRUE(answers.empty());  // nothing runs on the SDK's thread
        // Long enough for the wait after a hide to run out, so a hide without a reward has been
        // answered false by now. In the late case the reward arrives during that wait and turns
        // the answer into true.
        Advance(1.0f, kFrame);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].earned, c.earned);
        EXPECT_TRUE(answers[0].onMainThread);
        EXPECT_EQ(Loads(), loads + c.reloads);
        EXPECT_FALSE(manager->hasPendingCallback());
    }
}

TEST_F(AdsTest, HideWithoutRewardWaitsOnlyTheGrace) {
    AppLovinMaxManager* manager = ReadyAds();
    // With half a second of grace there is no answer 0.4 s after the hide, and false has been
    // given by 0.6 s. A reward after that is dropped, since the request was already answered.
    manager->rewardAfterHideGrace = 0.5f;
    manager->DisplayRewardedAd(Recorder());
    ads().EmitHidden(kUnit);
    engine.Step(kFrame);
    const size_t loads = Loads();
    // One load came from getting the manager ready and the other from the hide; the reload does
    // not wait for the answer.
    EXPECT_EQ(loads, 2u);  // the reload starts at the hide
    Advance(0.4f, kFrame);
    EXPECT_TRUE(answers.empty());
    Advance(0.2f, kFrame);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].earned);
    ads().EmitReward(kUnit);  // too late
    Advance(0.2f, kFrame);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdsTest, SecondDisplayAnswersTheFirstFalseThenServesTheSecond) {
    AppLovinMaxManager* manager = ReadyAds();
    std::vector<std::string> order;
    manager->DisplayRewardedAd([&](bool earned) { order.push_back(earned ? "first true" : "first false"); });
    ads().EmitLoaded(kUnit);  // a fresh advertisement while the first is still open
    engine.Step(kFrame);
    // The manager holds one pending callback, so the first must be answered before the second
    // takes its place. No step runs before the order is checked, which shows that the false comes
    // from within this call.
    manager->DisplayRewardedAd([&](bool earned) { order.push_back(earned ? "second true" : "second false"); });
    EXPECT_EQ(order, Strings{"first false"});
    EXPECT_EQ(ads().calls().Count("ShowRewardedAd"), 2u);
    // Reward and hide carry only the unit, not the request, so they go to whichever callback is
    // pending, here the second.
    ads().EmitReward(kUnit);
    ads().EmitHidden(kUnit);
    Advance(1.0f, kFrame);
    EXPECT_EQ(order, (Strings{"first false", "second true"}));
}

TEST_F(AdsTest, DestroyedManagerAnswersItsPendingCallbackFalse) {
    AppLovinMaxManager* manager = ReadyAds();
    manager->DisplayRewardedAd(Recorder());
    // Destruction is deferred, so the step carries it out. The manager answers false on its way
    // out, so the code that asked is not left waiting for an advertisement that has no owner.
    engine::Object::Destroy(manager->gameObject());
    engine.Step(kFrame);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].earned);
    ads().EmitReward(kUnit);  // the SDK may still call; nobody is left to answer
    ads().EmitHidden(kUnit);
    Advance(1.0f, kFrame);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsTest, FailedLoadsBackOffAndASuccessResets) {
    AppLovinMaxManager* manager = StartedAds();
    auto ready = std::make_shared<ZorvStudio::VoidEvent>();
    ReadyCounter counter;
    ready->RegisterListener(&counter);
    manager->onRewardedAdsReady = ready;

    // The wait doubles with each failure in a row, 2 to the power of the attempt, and stops
    // growing at the sixth: 2 to the 6th is 64, and attempts seven and eight also wait 64.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int failure = 0; failure < 8; ++failure) {
        SCOPED_TRACE(failure + 1);
        ads().EmitLoadFailed(kUnit, engine::MakeAdError(204, "No Fill"));
        engine.Step(kFrame);  // the pump runs the bookkeeping
        EXPECT_EQ(manager->retryAttempt, failure + 1);
        const size_t loads = Loads();
        // Checked on both sides of the deadline. For the third failure that means no load at 7.8
        // seconds and one at 8.1.
        Advance(expected[failure] - 0.2f);
        EXPECT_EQ(Loads(), loads);
        Advance(0.3f);
        EXPECT_EQ(Loads(), loads + 1);
    }
    // A successful load sets the attempt count back to zero and raises the ready event once. The
    // next failure therefore waits 2 seconds again, not 64.
    ads().EmitLoaded(kUnit);
    engine.Step(kFrame);
    EXPECT_EQ(manager->retryAttempt, 0);
    EXPECT_EQ(counter.raised, 1);
    ads().EmitLoadFailed(kUnit, engine::MakeAdError(204, "No Fill"));
    engine.Step(kFrame);
    const size_t loads = Loads();
    Advance(2.1f);
    EXPECT_EQ(Loads(), loads + 1);
    // The manager holds the event too, while the counter is a local, so it is taken off the list
    // before it goes out of scope.
    ready->UnregisterListener(&counter);
}

TEST_F(AdsTest, RevenueGoesToAttributionAndAnalytics) {
    engine::PlatformSystem::Current().app().settings().version = "3.1.0";
    SetVestrelActive(false);
    MakeManager();
    ReadyAds();
    auto& info = ads().settings().adInfo;
    info.revenue = 0.0125;
    info.networkPlacement = "np-7";
    info.creativeIdentifier = "cr-9";

    // Which impression events are due for a network and a pair of remote settings. Nothing is sent
    // as an impression until the remote configuration is ready. Networks with AdMob in the name,
    // in any of the spellings used here, are left out of the mobile event unless the switch is on;
    // the design event is sent either way.
    struct RevenueCase {
        const char* network;
        bool remoteReady;
        bool admobSwitch;
        bool mobileImpression;
    };
    const RevenueCase cases[] = {
        {"AppLovin", false, false, false},     {"AppLovin", true, false, true},    {"Google AdMob", true, false, false},
        {"ADMOB Bidding", true, false, false}, {"Google AdMob", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.remoteReady ? " ready" : "") + (c.admobSwitch ? " switch" : ""));
        auto& configs = RemoteConfigs::RemoteConfigData::Configs();
        configs.isReady = c.remoteReady;
        configs.isAdmobImpressionActive = c.admobSwitch;
        info.networkName = c.network;
        // The journal keeps growing over the cases, so this marks where the entries of the present
        // case begin.
        const size_t before = analytics().journal().entries().size();
        std::thread sdk([&] { ads().EmitRevenuePaid(kUnit); });
        sdk.join();
        engine.Step(kFrame);

        // Attribution gets its record in all cases, even when the remote configuration is not
        // ready.
        const auto& record = attribution().journal().entries().back();
        EXPECT_EQ(record.name, "ad_revenue");
        const engine::Json expectedRecord = {{"source", "applovin_max_sdk"},
                                             {"revenue", 0.0125},
                                             {"currency", "USD"},
                                             {"network", c.network},
                                             {"unit", kUnit},
                                             {"placement", ""},
                                             {"callback",
                                              {{"ad_format", "Rewarded"},
                                               {"network_placement", "np-7"},
                                               {"creative_id", "cr-9"},
                                               {"vestrel_id", "vid-1"}}},
                                             {"partner", {{"game_version", "3.1.0"}}}};
        EXPECT_EQ(record.parameters, expectedRecord);

        Strings sent;
        const auto& entries = analytics().journal().entries();
        for (size_t i = before; i < entries.size(); ++i) sent.push_back(entries[i].service + " " + entries[i].name);
        Strings expected;
        if (c.remoteReady) {
            if (c.mobileImpression) expected.push_back("mobile ad_impression");
            expected.push_back("design ad_impression");
        }
        // The completion events depend on neither the remote configuration nor the network. The
        // whole list is compared, so the order counts as well: impression before completion,
        // mobile before design.
        expected.push_back("mobile rw_ad_completed");
        expected.push_back("design rw_ad_completed");
        EXPECT_EQ(sent, expected);
        if (c.mobileImpression) {
            const engine::Json impression = {{"ad_platform", "AppLovin"}, {"ad_source", c.network},
                                             {"ad_unit_name", kUnit},     {"ad_format", "Rewarded"},
                                             {"value", 0.0125},           {"currency", "USD"}};
            // The mobile impression is the first entry of its case. Its platform is the mediator,
            // AppLovin, while its source is the network that paid.
            EXPECT_EQ(entries[before].parameters, impression);
        }
    }
}

TEST_F(AdsTest, InitKeepsTheSameManagerAndReplacesAnother) {
    AppLovinMaxManager* first = MakeAds("First");
    AdsManager::Init(first);
    // A second Init with the current manager must do nothing: the SDK is not initialised again and
    // the manager is not destroyed as its own predecessor.
    AdsManager::Init(first);
    EXPECT_EQ(ads().calls().Count("InitializeSdk"), 1u);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_NE(first->gameObject(), nullptr);

    // A Ref reads as null once its object is destroyed, so the check below never touches the dead
    // manager through the raw pointer.
    engine::Ref<AppLovinMaxManager> old = first;
    AppLovinMaxManager* second = MakeAds("Second");
    AdsManager::Init(second);
    EXPECT_EQ(old.Get(), nullptr);  // destroyed at once
    EXPECT_EQ(AdsManager::Instance(), second);
    EXPECT_EQ(ads().calls().Count("InitializeSdk"), 2u);

    // Destroying the current manager must also clear the instance, or later callers would reach a
    // destroyed object.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsTest, GameManagerStartsTheLinkedManagerThroughTheSeam) {
    AppLovinMaxManager* manager = MakeAds();
    IAdsManager* seam = ManagerSeams::AdsManager();
    ASSERT_NE(seam, nullptr);
    // Goes through the interface that GameManager's side uses; the result must be the same current
    // instance as with a direct AdsManager::Init.
    seam->Init(*manager);
    EXPECT_EQ(AdsManager::Instance(), manager);
}

TEST_F(AdsTest, DebugLogsNeverHoldTheKeyOrUnit) {
    // This and the manager's own debug flag are both switched on, so the log is as full as it gets
    // before it is searched for the key and the unit.
    panel->premium = true;  // verbose SDK logging on
    AppLovinMaxManager* manager = MakeAds();
    manager->isShowDebugLogs = true;
    AdsManager::Init(manager);
    ads().EmitSdkInitialized(true);
    // Passes the 5 second wait, so the first load has been requested before the callbacks begin.
    Advance(5.1f);
    ads().EmitLoadFailed(kUnit, engine::MakeAdError(204, "No Fill"));
    ads().EmitLoaded(kUnit);
    engine.Step(kFrame);
    manager->DisplayRewardedAd(Recorder());
    ads().EmitDisplayed(kUnit);
    ads().EmitClicked(kUnit);
    ads().EmitRevenuePaid(kUnit);
    ads().EmitReward(kUnit);
    ads().EmitHidden(kUnit);
    // Does not fit the sequence, since the advertisement was already hidden. It is sent so that
    // the log block for a failed display is written and searched too.
    ads().EmitDisplayFailed(kUnit, engine::MakeAdError(-1, "x"));
    Advance(1.0f, kFrame);
    for (const char* block : {"OnRewardedAdLoadedEvent", "OnRewardedAdLoadFailedEvent", "OnRewardedAdDisplayedEvent",
                              "OnRewardedAdFailedToDisplayEvent", "OnRewardedAdClickedEvent", "OnRewardedAdHiddenEvent",
                              "OnRewardedAdReceivedRewardEvent", "OnRewardedAdRevenuePaidEvent"})
        EXPECT_TRUE(log.Contains(block)) << block;
    EXPECT_TRUE(log.Contains("===================================="));
    EXPECT_TRUE(log.Contains("Trying: 1"));
    EXPECT_TRUE(log.Contains("Rewarded user: 1 "));
    // Searches all captured lines, not just the blocks named above, so a key logged during start
    // would be found as well.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(kSdkKey), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(kUnit), std::string::npos) << entry.message;
    }
}

TEST_F(AdsTest, MissingAccountKeysLeaveAdvertisementsOff) {
    // Without an SDK key, Init logs the reason and leaves the SDK alone. A display request is
    // still answered false, so the game carries on without advertisements.
    AccountSettings::Current().mediationSdkKey.clear();
    AppLovinMaxManager* manager = MakeAds();
    AdsManager::Init(manager);
    EXPECT_EQ(ads().calls().Count("InitializeSdk"), 0u);
    EXPECT_TRUE(log.Contains("not configured"));
    manager->DisplayRewardedAd(Recorder());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].earned);
}

// The stand-in driving itself, as in the running game: start, load, show, answer, reload.
TEST_F(AdsTest, ScriptedSdkRunsTheWholeRoundTrip) {
    for (auto order : {engine::RewardedShowOrder::RewardThenHide, engine::RewardedShowOrder::HideThenReward,
                       engine::RewardedShowOrder::HideOnly, engine::RewardedShowOrder::DisplayFailed}) {
        SCOPED_TRACE(static_cast<int>(order));
        answers.clear();
        // In this mode the scripted SDK sends its own callbacks through the dispatcher, so the
        // test emits nothing by hand.
        ads().settings().callbacks = engine::AdCallbackMode::Dispatcher;
        ads().settings().showOrder = order;
        AppLovinMaxManager* manager = MakeAds();
        AdsManager::Init(manager);
        // Covers the 5 second wait before the first load and leaves time for the load to finish.
        Advance(5.5f);
        ASSERT_TRUE(manager->IsRewardedAdsReady());
        manager->DisplayRewardedAd(Recorder());
        Advance(1.0f, kFrame);
        ASSERT_EQ(answers.size(), 1u);
        // The answer depends on whether a reward came, not on whether it came before or after the
        // hide.
        const bool watched =
            order == engine::RewardedShowOrder::RewardThenHide || order == engine::RewardedShowOrder::HideThenReward;
        EXPECT_EQ(answers[0].earned, watched);
        // Holds for all four endings, so a display that failed or was closed early does not stop
        // the next advertisement from loading.
        EXPECT_TRUE(manager->IsRewardedAdsReady());  // reloaded
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(AdsTest, DispatcherRunsQueuedActionsInOrderAtTheNextPump) {
    auto& dispatcher = engine::MainThreadDispatcher::Current();
    std::vector<int> ran;
    // The queue is fetched on the main thread, when the lambda is created, so the worker only adds
    // to it and does not look up the current dispatcher.
    std::thread a([&, queue = dispatcher.queue()] {
        queue->Enqueue([&] { ran.push_back(1); });
        // An action that throws is caught and logged, and those queued after it still run;
        // otherwise one bad callback would lose the rest of the frame's work.
        queue->Enqueue([] { throw std::runtime_error("bad action"); });
        queue->Enqueue([&] {
            ran.push_back(2);
            // Queued while the pump is running, so it waits for the next step: the first step
            // gives 1 and 2, the second adds 3. An action that queues itself again therefore
            // cannot keep one pump going for ever.
            engine::MainThreadDispatcher::Current().Enqueue([&] { ran.push_back(3); });
        });
    });
    a.join();
    EXPECT_TRUE(ran.empty());
    engine.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("bad action"));
    engine.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace analytics_testing

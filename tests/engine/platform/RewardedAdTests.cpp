/*
 * Checks when and in what order the rewarded ad service fires its callbacks. Handlers note the
 * frame number and a short name in a list that is compared as a whole, so a missing, extra, early
 * or swapped callback shows. An ad goes from SDK start through loading to ready, and showing it
 * uses it up. Normally the service answers these steps by itself in later frames; in manual mode
 * the test fires the callbacks, from whichever thread it likes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/RewardedAdService.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

const std::string kUnit = "unit-0";

struct RewardedAdTest : PlatformTest {
    RewardedAdService& ads = platform.rewardedAds();
    std::vector<std::string> heard;  // "frame:callback"

    RewardedAdTest() {
        // The handlers below capture this lambda by value, since the local is gone when the
        // constructor returns while the handlers stay attached.
        auto note = [this](const char* what) { heard.push_back(std::to_string(Time::frameCount()) + ":" + what); };
        ads.onSdkInitialized.Attach([note](const AdSdkConfiguration&) { note("initialized"); });
        ads.onRewardedAdLoaded.Attach([note](const std::string&, const AdInfo&) { note("loaded"); });
        ads.onRewardedAdLoadFailed.Attach([note](const std::string&, const AdError&) { note("load failed"); });
        ads.onRewardedAdDisplayed.Attach([note](const std::string&, const AdInfo&) { note("displayed"); });
        ads.onRewardedAdRevenuePaid.Attach([note](const std::string&, const AdInfo&) { note("revenue"); });
        ads.onRewardedAdHidden.Attach([note](const std::string&, const AdInfo&) { note("hidden"); });
        ads.onRewardedAdDisplayFailed.Attach(
            [note](const std::string&, const AdError&, const AdInfo&) { note("display failed"); });
        ads.onRewardedAdReceivedReward.Attach(
            [note](const std::string&, const AdReward&, const AdInfo&) { note("reward"); });
    }

    // Frame 1: started; frame 2: loaded.
    void StartAndLoad() {
        ads.InitializeSdk();
        // The start has to be answered before the load is requested, because a load before that is
        // refused.
        Frame();
        ads.LoadRewardedAd(kUnit);
        Frame();
    }
};

TEST_F(RewardedAdTest, ShowCallbacksFollowTheScriptedOrderAndDelays) {
    using Heard = std::vector<std::string>;
    struct Case {
        RewardedShowOrder order;
        Heard afterShow;
    };
    // The show is requested after frame 2, so the display falls in frame 3 and the end of the ad
    // in frame 4. A late reward comes 3 more frames on, 4 + 3 = 7. A failed display brings neither
    // revenue nor a hidden callback.
    const Case cases[] = {
        {RewardedShowOrder::RewardThenHide, {"3:displayed", "3:revenue", "4:reward", "4:hidden"}},
        {RewardedShowOrder::HideThenReward, {"3:displayed", "3:revenue", "4:hidden", "7:reward"}},
        {RewardedShowOrder::HideOnly, {"3:displayed", "3:revenue", "4:hidden"}},
        {RewardedShowOrder::DisplayFailed, {"3:display failed"}},
    };
    for (const Case& c : cases) {
        // Frame numbers start over with a new engine, so all cases can expect the same ones.
        Engine fresh;
        auto& service = fresh.GetSubsystem<PlatformSystem>().rewardedAds();
        std::vector<std::string> got;
        auto note = [&](const char* what) { got.push_back(std::to_string(Time::frameCount()) + ":" + what); };
        service.onRewardedAdDisplayed.Attach([&](const std::string&, const AdInfo&) { note("displayed"); });
        service.onRewardedAdRevenuePaid.Attach([&](const std::string&, const AdInfo&) { note("revenue"); });
        service.onRewardedAdHidden.Attach([&](const std::string&, const AdInfo&) { note("hidden"); });
        service.onRewardedAdDisplayFailed.Attach(
            [&](const std::string&, const AdError&, const AdInfo&) { note("display failed"); });
        service.onRewardedAdReceivedReward.Attach(
            [&](const std::string&, const AdReward&, const AdInfo&) { note("reward"); });
        service.settings().showOrder = c.order;
        service.settings().lateRewardDelayFrames = 3;
        service.InitializeSdk();
        fresh.Step(kFrame);
        service.LoadRewardedAd(kUnit);
        fresh.Step(kFrame);
        ASSERT_TRUE(service.IsRewardedAdReady(kUnit));
        service.ShowRewardedAd(kUnit, "shop");
        // The ad is gone as soon as the show is requested, before the first of its callbacks has
        // fired.
        EXPECT_FALSE(service.IsRewardedAdReady(kUnit)) << "a shown ad is used up";
        EXPECT_TRUE(got.empty());
        // Six frames lead to frame 8, one past the last callback expected, so a stray one right
        // after it would be caught.
        fresh.Run(6, kFrame);
        EXPECT_EQ(got, c.afterShow) << static_cast<int>(c.order);
    }
}

TEST_F(RewardedAdTest, NoFillFailsTheLoadWithItsCodeAndAShowThenFailsToDisplay) {
    ads.settings().fill = false;
    std::optional<AdError> error;
    ads.onRewardedAdLoadFailed.Attach([&](const std::string&, const AdError& e) { error = e; });
    StartAndLoad();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 204);
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
    // Showing without a loaded ad is allowed; the answer is a display failure in the next frame.
    ads.ShowRewardedAd(kUnit);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"1:initialized", "2:load failed", "3:display failed"}));
}

TEST_F(RewardedAdTest, ALoadBeforeTheSdkHasStartedIsRefused) {
    ads.InitializeSdk();
    // Asked for in the same frame as the start, which has not been answered yet. The load is
    // dropped with a warning and not kept for later: three frames on there is neither a loaded nor
    // a load failed callback.
    ads.LoadRewardedAd(kUnit);
    Frame(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:initialized"}));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(RewardedAdTest, ManualCallbacksFireOnTheTestsThreadAndTheGameHopsToTheMainThread) {
    ads.settings().callbacks = AdCallbackMode::Manual;
    ads.InitializeSdk();
    Frame(3);
    EXPECT_TRUE(heard.empty()) << "manual mode fires nothing by itself";

    // As the game does: the handler queues its follow-up to the main thread.
    std::shared_ptr<DispatchQueue> queue = platform.dispatcher().queue();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id rewardThread;
    std::vector<std::string> onMain;
    ads.onRewardedAdReceivedReward.Attach([&](const std::string&, const AdReward& reward, const AdInfo&) {
        rewardThread = std::this_thread::get_id();
        // The amount is copied because the reward is passed by reference and the task runs later,
        // after the callback has returned. The names captured by reference live until the end of
        // the test.
        queue->Enqueue([&, amount = reward.amount] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            onMain.push_back("granted " + std::to_string(amount));
        });
    });
    std::thread sdk([&] {
        ads.EmitSdkInitialized(true);
        ads.EmitLoaded(kUnit);
    });
    // Joining before the checks makes what the other thread did visible here and keeps the two
    // from touching the service at the same time.
    sdk.join();
    EXPECT_TRUE(ads.isInitialized());
    ASSERT_TRUE(ads.IsRewardedAdReady(kUnit));
    ads.ShowRewardedAd(kUnit);
    std::thread closing([&] {
        ads.EmitReward(kUnit);
        ads.EmitHidden(kUnit);
    });
    closing.join();
    EXPECT_NE(rewardThread, mainThread);
    // The reward handler has run, but its follow-up waits in the queue until a frame runs it on
    // the main thread.
    EXPECT_TRUE(onMain.empty());
    Frame();
    EXPECT_EQ(onMain, (std::vector<std::string>{"granted 1"}));
}

TEST_F(RewardedAdTest, CallsAreRecordedWithTheirParametersButTheKeyOnlyThroughItsAccessor) {
    // Leaves only messages from here on to be searched for the key below.
    log.Clear();
    ads.settings().adInfo.networkName = "NetA";
    ads.settings().adInfo.revenue = 0.0125;
    ads.settings().adInfo.networkPlacement = "np";
    std::optional<AdInfo> revenue;
    ads.onRewardedAdRevenuePaid.Attach([&](const std::string&, const AdInfo& info) { revenue = info; });
    ads.SetCreativeDebuggerEnabled(true);
    ads.SetVerboseLogging(true);
    ads.SetSdkKey("secret-sdk-key");
    ads.SetUserId("user-7");
    ads.SetExtraParameter("user_tag", "user-7");
    StartAndLoad();
    ads.ShowRewardedAd(kUnit, "daily_reward");
    // The revenue callback comes in the first of these frames, as it fires together with the
    // display.
    Frame(2);

    EXPECT_EQ(ads.calls().names(),
              (std::vector<std::string>{"SetCreativeDebuggerEnabled", "SetVerboseLogging", "SetSdkKey", "SetUserId",
                                        "SetExtraParameter", "InitializeSdk", "LoadRewardedAd", "ShowRewardedAd"}));
    EXPECT_EQ(ads.calls().Last("ShowRewardedAd")->parameters,
              Json({{"adUnitId", kUnit}, {"placement", "daily_reward"}}));
    EXPECT_EQ(ads.calls().Last("SetUserId")->parameters["userId"], "user-7");
    // Setting the key is recorded as a call, but its value must not appear in the parameters.
    // Searching for a part of the key also finds a shortened copy.
    for (const auto& call : ads.calls().all()) EXPECT_EQ(call.parameters.dump().find("secret"), std::string::npos);
    for (const auto& line : log.entries()) EXPECT_EQ(line.message.find("secret"), std::string::npos);
    EXPECT_EQ(ads.sdkKey(), "secret-sdk-key");
    EXPECT_TRUE(ads.verboseLogging());
    EXPECT_TRUE(ads.creativeDebuggerEnabled());

    // Stops the test here if no revenue came, since reading an empty optional is undefined.
    ASSERT_TRUE(revenue);
    EXPECT_EQ(revenue->adUnitIdentifier, kUnit);
    // The placement comes from the show call, while the network name, network placement and
    // revenue come from the settings.
    EXPECT_EQ(revenue->placement, "daily_reward");
    EXPECT_EQ(revenue->networkName, "NetA");
    EXPECT_EQ(revenue->networkPlacement, "np");
    EXPECT_DOUBLE_EQ(revenue->revenue, 0.0125);
}

}  // namespace

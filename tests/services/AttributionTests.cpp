// Attribution milestones: which tokens each increment sends, threads, saves and restarts.
#include <fstream>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/AccountSettings.h"
#include "services/attribution/AdjustEvents.h"
#include "services/attribution/ProgressEventHandler.h"
#include "tests/services/ServicesFixture.h"

namespace services_testing {
namespace {

using Game::Scripts::ProgressEventBlock;
using Game::Scripts::ProgressEventContainer;
using Game::Scripts::ProgressEventHandler;
using Game::Scripts::ProgressEventType;
using Strings = std::vector<std::string>;

// Gives the milestones known tokens and puts ad callbacks under the tests' control, then drives
// the handler with revenue events or elapsed time and reads back the tokens sent.
struct AttributionTest : ServicesTest {
    void SetUp() override { Configure(); }
    // Kept apart from SetUp because tests call it again after Restart: the tokens and callback
    // mode are set in memory on the current objects, not read from a file.
    void Configure() {
        auto& account = Game::Scripts::Managers::AccountSettings::Current();
        account.milestoneTokens = {{"rw1", "tokA1"}, {"rw5", "tokA5"}, {"rwAll", "tokAny"}, {"min1", "tokM1"}};
        Game::Scripts::Managers::AnalyticsManager::Instance();
        // With manual callbacks the ad events come from the Emit calls in the tests, so the number
        // of revenues is exact.
        platform().rewardedAds().settings().callbacks = engine::AdCallbackMode::Manual;
    }
    // The last number of a block is its target count, and -1 marks a block that reports on each
    // increment. The default set therefore covers a first, a fifth and a repeating milestone.
    ProgressEventHandler* MakeHandler(std::vector<ProgressEventBlock> rewarded = {
                                          {"rw1", "", "", 1}, {"rw5", "", "", 5}, {"rwAll", "", "", -1}}) {
        auto* go = engine::GameObject::Create("ProgressEventHandler");
        // The object stays inactive until adjustBlocks is filled, so that activation finds the
        // designer data in place.
        go->SetActive(false);
        auto* handler = go->AddComponent<ProgressEventHandler>();
        handler->adjustBlocks = {{ProgressEventType::Rewarded, std::move(rewarded), 0},
                                 {ProgressEventType::TimeSpent, {{"min1", "", "", 1}}, 0}};
        go->SetActive(true);
        Frames();
        return handler;
    }
    // Emits from a second thread and joins it, so the event has been raised by the time this
    // returns. The handler's reaction still waits for a frame on the main thread.
    void Revenue() {
        std::thread sdk([this, &ads = platform().rewardedAds()] { ads.EmitRevenuePaid("unit"); });
        sdk.join();
    }
};

TEST_F(AttributionTest, EachRevenueSendsTheMilestonesItReachesFromAnotherThreadAfterThePump) {
    MakeAds(true);
    ProgressEventHandler* handler = MakeHandler();
    ASSERT_TRUE(handler->subscribedToRevenue()) << "the ads manager was initialised";
    // Neither tokens nor progress may move before the pump; counting on the emitting thread would
    // already show 1 here.
    Revenue();
    EXPECT_TRUE(Tokens().empty()) << "nothing before the dispatcher's pump";
    EXPECT_EQ(handler->rewardBlocks().at(ProgressEventType::Rewarded).progress, 0);
    Frames();
    EXPECT_EQ(Tokens(), (Strings{"tokA1", "tokAny"}));
    for (int i = 2; i <= 5; ++i) {
        Revenue();
        Frames();
    }
    // Revenue 1 sends tokA1 and tokAny, revenues 2 to 4 send tokAny alone, and revenue 5 sends
    // tokA5 and tokAny: seven tokens in block order.
    EXPECT_EQ(Tokens(), (Strings{"tokA1", "tokAny", "tokAny", "tokAny", "tokAny", "tokA5", "tokAny"}));
    // Reached blocks leave the list, so of the three only the repeating one remains.
    EXPECT_EQ(handler->rewardBlocks().at(ProgressEventType::Rewarded).adjustRewardBlockList.size(), 1u);
}

// Blocks are not merged by key or target: two identical entries send the same token twice for one
// revenue.
TEST_F(AttributionTest, TwoBlocksWithOneTargetBothReport) {
    MakeAds(true);
    MakeHandler({{"rw1", "", "", 1}, {"rw1", "", "", 1}});
    Revenue();
    Frames();
    EXPECT_EQ(Tokens(), (Strings{"tokA1", "tokA1"}));
}

TEST_F(AttributionTest, WithoutInitialisedAdsItSubscribesWhenTheSdkStarts) {
    MakeAds(false);
    ProgressEventHandler* handler = MakeHandler();
    EXPECT_FALSE(handler->subscribedToRevenue());
    // The SDK's start event does not subscribe the handler on the spot; that happens in the
    // following frame, hence the check on both sides of Frames.
    platform().rewardedAds().EmitSdkInitialized(true);
    EXPECT_FALSE(handler->subscribedToRevenue());
    Frames();
    EXPECT_TRUE(handler->subscribedToRevenue());
}

// The delay runs from the first unsaved revenue. 2.0 + 2.8 seconds is 4.8, still short of five,
// and 0.3 more crosses it. If the second revenue restarted the delay, nothing would be on disk
// before about seven seconds.
TEST_F(AttributionTest, RevenuesWithinFiveSecondsAreSavedTogetherAndARestartContinues) {
    MakeAds(true);
    MakeHandler();
    auto& store = engine::SaveSystem::Store();
    Revenue();
    Frames();
    Seconds(2.0f);
    Revenue();
    Frames();
    Seconds(2.8f);
    EXPECT_FALSE(store.KeyExists(ProgressEventHandler::kDataKey, ProgressEventHandler::kDataKey));
    Seconds(0.3f);
    ASSERT_TRUE(store.KeyExists(ProgressEventHandler::kDataKey, ProgressEventHandler::kDataKey));
    EXPECT_TRUE(store.FileExists(ProgressEventHandler::kBackupFile));
    // Progress is stored under the type's name, so renaming Rewarded would orphan the counters
    // already saved.
    auto saved = store.Load<engine::Json>(ProgressEventHandler::kDataKey, ProgressEventHandler::kDataKey, {});
    EXPECT_EQ(saved["Rewarded"]["progress"], 2);

    Restart();
    Configure();
    MakeAds(true);
    ProgressEventHandler* again = MakeHandler();
    EXPECT_EQ(again->rewardBlocks().at(ProgressEventType::Rewarded).progress, 2);
    // This is the third revenue overall, which is neither target 1 nor 5, so only the repeating
    // block answers. A counter that restarted at zero would send tokA1 again.
    Revenue();
    Frames();
    EXPECT_EQ(Tokens(), Strings{"tokAny"}) << "the first milestone went in the earlier run";
}

TEST_F(AttributionTest, AnUnreadableCounterFileFallsBackToTheBackupThenTheDesignerData) {
    MakeAds(true);
    MakeHandler();
    Revenue();
    Frames();
    // Runs past the five second save delay so that both the main file and its backup exist before
    // the main one is damaged.
    Seconds(5.1f);
    Restart();
    engine::SaveSystem::Store().SaveRaw("{broken", ProgressEventHandler::kDataKey);
    Configure();
    // No ads are needed for this handler, since only the loaded counter is checked.
    ProgressEventHandler* fromBackup = MakeHandler();
    EXPECT_EQ(fromBackup->rewardBlocks().at(ProgressEventType::Rewarded).progress, 1);
    EXPECT_TRUE(log.Contains("backup copy is used"));

    Restart();
    engine::SaveSystem::Store().SaveRaw("{broken", ProgressEventHandler::kDataKey);
    // With both copies damaged the progress returns to 0, and the cost shows below: the first
    // milestone is sent a second time.
    engine::SaveSystem::Store().SaveRaw("{broken", ProgressEventHandler::kBackupFile);
    Configure();
    MakeAds(true);
    ProgressEventHandler* fresh = MakeHandler();
    EXPECT_EQ(fresh->rewardBlocks().at(ProgressEventType::Rewarded).progress, 0);
    EXPECT_TRUE(log.Contains("start again from the designer data"));
    Revenue();
    Frames();
    EXPECT_EQ(Tokens(), (Strings{"tokA1", "tokAny"}));
}

// 59.9 + 0.2 seconds passes the one minute target while scaled time stands still. Counting scaled
// time would never reach it in a paused game.
TEST_F(AttributionTest, AMinuteOfRealTimeCountsEvenAtTimeScaleZero) {
    MakeHandler();
    engine::Time::SetTimeScale(0.0f);
    Seconds(59.9f);
    EXPECT_TRUE(Tokens().empty());
    Seconds(0.2f);
    EXPECT_EQ(Tokens(), Strings{"tokM1"});
    Seconds(60.0f);
    EXPECT_EQ(Tokens(), Strings{"tokM1"}) << "the minute milestone reports once";
}

TEST_F(AttributionTest, TriggerAdjustEventSendsTheNumberedEvent) {
    std::vector<std::string> table;
    // The tokens carry their own position, which shows that the argument is a zero-based index: 3
    // picks fixed3, the fourth entry.
    for (int i = 0; i < 24; ++i) table.push_back("fixed" + std::to_string(i));
    Game::Scripts::Managers::AccountSettings::Current().progressEventTokens = table;
    auto* events = engine::GameObject::Create("AdjustEvents")->AddComponent<Game::Scripts::AdjustEvents>();
    events->TriggerAdjustEvent(3);
    EXPECT_EQ(Tokens(), Strings{"fixed3"});
}

TEST_F(AttributionTest, MilestoneTokensComeFromAccountJsonAndNeverReachTheLog) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before Restart reads it.
    std::ofstream(folder.path() / "account.json") << R"({"attribution": {"milestones": {"rw1": "secretTok1"}}})";
    Restart();
    EXPECT_EQ(Game::Scripts::Managers::AccountSettings::Current().MilestoneToken("rw1"), "secretTok1");
    // Repeats the other steps of Configure by hand, because calling it would replace the token
    // read from the file.
    Game::Scripts::Managers::AnalyticsManager::Instance();
    platform().rewardedAds().settings().callbacks = engine::AdCallbackMode::Manual;
    MakeAds(true);
    MakeHandler({{"rw1", "", "", 1}, {"unnamed", "", "", 1}});
    Revenue();
    Frames();
    EXPECT_EQ(Tokens(), Strings{"secretTok1"}) << "a block without a configured token sends nothing";
    // Runs beyond the save delay so that the log check also covers whatever is logged while
    // saving.
    Seconds(5.1f);
    EXPECT_EQ(log.Count("secretTok1"), 0u);

    // A number where a string is expected leaves the token table empty and logs exactly one error.
    // The error count is taken before Restart, since loading happens there.
    std::ofstream(folder.path() / "account.json") << R"({"attribution": {"milestones": {"rw1": 7}}})";
    const int errors = log.CountLevel(engine::LogLevel::Error);
    Restart();
    EXPECT_TRUE(Game::Scripts::Managers::AccountSettings::Current().milestoneTokens.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), errors + 1);
}

}  // namespace
}  // namespace services_testing

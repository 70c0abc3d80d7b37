/*
 * Calls the analytics manager's send methods and checks what reaches the analytics journal, the
 * attribution service and the recorded Vestrel calls. Tests first fill shared state (account
 * tokens, game type, stored money, level data), since the manager takes its tokens, level and
 * score from there. The manager comes from MakeManager, already linked to the fake tester
 * switches. Two further tests use the wallet fixture to pin where an idle level's score comes from
 * and how in-app costs are priced. One test builds its own engine, because its settings file has
 * to be in place before start-up.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "StateTestSupport.h"
#include "engine/platform/AppInfo.h"
#include "engine/storage/Json.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace analytics_testing {
namespace {

using Strings = std::vector<std::string>;

// The number in a token is 100 plus its index, so a token found in the journal shows which event
// type picked it: index 9 gives "tok109".
std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (int i = 0; i < AccountSettings::kProgressEventCount; ++i) tokens.push_back("tok" + std::to_string(100 + i));
    return tokens;
}

// OnLevelSuccess is left out on purpose: it still sends while analytics is off, so the caller
// tests it separately.
void SendEveryForm(AnalyticsManager& manager) {
    manager.SendEvent(EventCategory::Shop, "pack", "offer", CostType::Diamond);
    manager.SendEvent(RoomType::Cafe, "desk", "unlock", CostType::Currency, 1, EventOutcome::Show);
    manager.SendEvent(Strings{"notification", "x"});
    manager.SendEvent("tutorial_done", nullptr, true);
    manager.OnClickRestartButton();
    manager.OnLevelLoad();
    manager.OnLevelFail();
    manager.SendAdjustEvents(0);
    manager.SendProgressRewardedEvent(std::string("abc123"));
}

TEST_F(AnalyticsTest, OffSendsNothingButLevelSuccess) {
    // Tokens are supplied and Vestrel is turned on so that the silence below comes from the off
    // switch. Without tokens SendAdjustEvents would send nothing even with analytics on.
    AccountSettings::Current().progressEventTokens = Tokens();
    SetVestrelActive(true);
    LevelSettings::Current().gameType = GameType::Others;
    PersistManager::Instance()->SetMoney(75);
    AnalyticsManager* manager = MakeManager(/*analyticsDisabled=*/true);
    ASSERT_TRUE(manager->IsAnalyticsOff());

    SendEveryForm(*manager);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(vestrelCalls.empty());
    EXPECT_EQ(attribution().calls().Count("TrackEvent"), 0u);

    // Level success gets through the off switch and is journalled with service "design" and name
    // "progression". The score of 75 is the stored money set above, which applies because the game
    // type is not Idle.
    manager->OnLevelSuccess();
    ASSERT_EQ(Sent(), Strings{"design progression"});
    const engine::Json expected = {{"status", "Complete"}, {"progression", "Level1"}, {"score", 75}};
    EXPECT_EQ(analytics().journal().entries()[0].parameters, expected);
}

TEST_F(AnalyticsTest, SwitchFollowsTheTesterPanelWhileEnabled) {
    AnalyticsManager* manager = MakeManager();
    switches->Change(true);
    EXPECT_TRUE(manager->IsAnalyticsOff());
    switches->Change(false);
    EXPECT_FALSE(manager->IsAnalyticsOff());

    // While disabled the manager no longer follows the panel: Change(true) raises the event, yet
    // the manager keeps its last value, false.
    manager->SetEnabled(false);
    engine.Step(kFrame);
    switches->Change(true);
    EXPECT_FALSE(manager->IsAnalyticsOff());
    manager->SetEnabled(true);
    engine.Step(kFrame);
    // The flag is already true here, but Change raises the event regardless, and that is what
    // brings the re-enabled manager up to date. The handler count of 1 shows that disabling and
    // enabling again did not leave a second subscription behind.
    switches->Change(true);
    EXPECT_TRUE(manager->IsAnalyticsOff());
    EXPECT_EQ(switches->changed.handlerCount(), 1u);
}

TEST_F(AnalyticsTest, ProgressEventsCarryTheIdAndVersion) {
    engine::PlatformSystem::Current().app().settings().version = "2.3.4";
    AccountSettings::Current().progressEventTokens = Tokens();
    AnalyticsManager* manager = MakeManager();
    // Seven requests give four journal entries. Types 0, 9 and 23 pick tokens 100, 109 and 123;
    // types 24 and -1 have no token, and the rewarded event without a token is dropped as well.
    for (int type : {0, 9, 23, 24, -1}) manager->SendAdjustEvents(type);
    manager->SendProgressRewardedEvent(std::nullopt);
    manager->SendProgressRewardedEvent(std::string("rw0001"));

    const auto& entries = attribution().journal().entries();
    ASSERT_EQ(entries.size(), 4u);
    const char* expectedTokens[] = {"tok100", "tok109", "tok123", "rw0001"};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].name, expectedTokens[i]);
        // The callback id is the one the fixture's sdkUserId hook returns, and the partner version
        // is the app setting changed at the top of this test.
        EXPECT_EQ(entries[i].parameters.at("callback"), (engine::Json{{"vestrel_id", "vid-1"}}));
        EXPECT_EQ(entries[i].parameters.at("partner"), (engine::Json{{"game_version", "2.3.4"}}));
    }
}

// The fixture's folder is empty, so no tokens are configured. The request then ends in a single
// warning naming the event number, and TrackEvent is not called.
TEST_F(AnalyticsTest, UnconfiguredTokenSendsNothing) {
    AnalyticsManager* manager = MakeManager();
    manager->SendAdjustEvents(3);
    EXPECT_EQ(attribution().calls().Count("TrackEvent"), 0u);
    EXPECT_EQ(log.Count("no attribution token for progress event 3", engine::LogLevel::Warning), 1);
}

TEST_F(AnalyticsTest, AccountFileSuppliesTokensWithoutLoggingThem) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line runs. The fixture's engine already exists at this point, so the test relies on the
    // settings being read after this write.
    std::ofstream(folder.path() / AccountSettings::kFileName)
        << R"({"mediation": {"sdkKey": "KEY-SECRET", "rewardedAdUnitIds": ["unit0secret"]},
              "attribution": {"progressEventTokens": ["sec001", "sec002"]}})";
    AnalyticsManager* manager = MakeManager();
    manager->SendAdjustEvents(1);
    EXPECT_EQ(attribution().journal().entries().at(0).name, "sec002");
    EXPECT_EQ(AccountSettings::Current().mediationSdkKey, "KEY-SECRET");
    EXPECT_EQ(AccountSettings::Current().RewardedAdUnitId(), "unit0secret");
    // Both tokens share this prefix, so one search per message covers them both.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("sec00"), std::string::npos) << entry.message;
}

// The key's value lacks quotes, which makes the JSON invalid. The settings then keep an empty key,
// and one error is logged that does not quote the file.
TEST(AccountSettingsFile, BadFileIsLoggedWithoutItsText) {
    engine::testing::TempFolder folder;
    std::ofstream(folder.path() / AccountSettings::kFileName) << R"({"mediation": {"sdkKey": SECRETKEY}})";
    // The capture has to exist before the engine, or a message logged during engine start-up would
    // be missed.
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    EXPECT_TRUE(AccountSettings::Current().mediationSdkKey.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_FALSE(log.Contains("SECRETKEY"));
}

TEST_F(AnalyticsTest, LevelLoadCopiesTheLevelAndScoresTheGameTypesMoney) {
    LevelManager* levels = LevelManager::Instance();
    // The two indices differ so that a mix-up would show: the manager copies both, but the
    // progression name is built from the displayed one, giving "Level7".
    levels->levelData.currentLevelIndex = 4;
    levels->levelData.displayLevelIndex = 7;
    PersistManager::Instance()->SetMoney(30);
    AnalyticsManager* manager = MakeManager();

    LevelSettings::Current().gameType = GameType::Runner;
    manager->OnLevelLoad();
    EXPECT_EQ(manager->currentLevel(), 4);
    EXPECT_EQ(manager->displayingLevel(), 7);
    EXPECT_EQ(AnalyticsManager::Money(), 30);

    LevelSettings::Current().gameType = GameType::Idle;
    EXPECT_EQ(AnalyticsManager::Money(), ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney());
    manager->OnLevelFail();

    const auto& entries = analytics().journal().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].parameters, (engine::Json{{"status", "Start"}, {"progression", "Level7"}, {"score", 30}}));
    // The game type was switched to Idle before this send, so the score no longer comes from the
    // stored 30. Only status and progression are compared here.
    EXPECT_EQ(entries[1].parameters["status"], "Fail");
    EXPECT_EQ(entries[1].parameters["progression"], "Level7");
}

}  // namespace
}  // namespace analytics_testing

namespace game_state_testing {
namespace {

// The idle game scores with the wallet, not the preferences.
TEST_F(WalletTest, IdleLevelScoresTheWalletsMoney) {
    MakeWallet();
    IdleInventory::EarnMoney(250);
    // The stored amount is kept far below the wallet's, so the two sources cannot be confused. The
    // final check allows more than 250 because the wallet may hold money before the earning.
    Game::Scripts::Managers::PersistManager::Instance()->SetMoney(5);
    Game::Scripts::Managers::LevelSettings::Current().gameType = Game::Scripts::Managers::GameType::Idle;
    EXPECT_EQ(Game::Scripts::Managers::AnalyticsManager::Money(), IdleInventory::TotalMoney());
    EXPECT_GE(IdleInventory::TotalMoney(), 250);
}

// The in-app cost type has no price rule of its own: it is checked against money.
TEST_F(WalletTest, InAppCostTypeIsPricedInMoney) {
    MakeWallet();
    // Earning the difference brings the total to exactly 250 whatever the wallet started with:
    // from 100 it would earn 150. The price of 250 then sits on the boundary and 251 just past it.
    IdleInventory::EarnMoney(250 - IdleInventory::TotalMoney());
    EXPECT_TRUE(IdleInventory::CanBuy(250, CostType::Iap));
    EXPECT_FALSE(IdleInventory::CanBuy(251, CostType::Iap));
}

}  // namespace
}  // namespace game_state_testing

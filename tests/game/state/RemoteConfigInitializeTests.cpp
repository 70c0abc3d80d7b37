/*
 * Runs RemoteConfigData::Initialize on a map of fetched texts plus a JSON object of local
 * defaults, and checks what it leaves behind: the shared record behind Configs(), the log lines
 * and the upgrade tables merged for the wallet. The fixture makes the wallet before each test
 * body. A tester panel has to be installed and its flags set before Initialize, because that call
 * reads them and drives the panel. Fetched numbers arrive as text, while the local object holds
 * typed values.
 */
#include <string>

#include <gtest/gtest.h>

#include "RemoteConfigTestSupport.h"
#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"

namespace game_state_testing {
namespace {

using remote_config_testing::RecordingTesterPanel;
using RemoteConfigs::RemoteConfig;
using RemoteConfigs::RemoteConfigData;
using RemoteConfigs::RemoteValues;

// 99 is a marker: the chef's own first capacity differs from it, which the dropped-set test
// checks, so reading 99 proves a merge.
const char* kChefCapacity = R"({"lvl_1":{"cost":7,"value":99},"lvl_2":{"cost":8,"value":98}})";

class RemoteInitializeTest : public WalletTest {
protected:
    engine::LogCapture log;

    void SetUp() override { MakeWallet(); }

    // Puts one panel both in the current seams and in the caller's hands: flags set through the
    // pointer steer Initialize, and the calls it records can be read back afterwards.
    RecordingTesterPanel* AddTesterPanel() {
        auto* panel = engine::GameObject::Create("RemoteDebugger")->AddComponent<RecordingTesterPanel>();
        RemoteConfigs::RemoteConfigSeams::Current()->testerPanel = panel;
        return panel;
    }
    // Looks the record up afresh on each call, so it sees a merge done since the last one. Index 0
    // is the first level, lvl_1 in kChefCapacity. The chef's record must hold a CollectCapacity
    // upgrade with at least one level.
    float ChefCapacityValue() {
        auto record = IdleInventory::GetCharacterData(catalogue.chef);
        return record->upgrades.Find("CollectCapacity")->upgrades[0]->value;
    }
};

TEST_F(RemoteInitializeTest, AppliesValuesBuildsTablesAndTellsTheWallet) {
    auto& writes = CountWrites();
    RemoteConfigData::Initialize({{"rwPizzaAmount", "55"},
                                  {"character_chef_capacity", kChefCapacity},
                                  {"building_oven_buy", R"({"lvl_1":{"cost":3}})"}},
                                 engine::Json::object());
    const RemoteConfig& configs = RemoteConfigData::Configs();
    EXPECT_EQ(configs.rwPizzaAmount, 55);
    EXPECT_TRUE(configs.characters.Contains("chef"));
    EXPECT_TRUE(configs.buildings.Contains("oven"));
    EXPECT_EQ(log.Count("Is remote config excluded False."), 1);
    EXPECT_EQ(log.Count("Remote configs initialized."), 1);
    EXPECT_EQ(ChefCapacityValue(), 99.0f);  // the wallet merged the remote table
    EXPECT_GT(writes, 0);
}

TEST_F(RemoteInitializeTest, ABadPrimitiveDropsTheWholeSet) {
    for (const char* key : {"courierTaskDuration", "daily_reward_showing_state"}) {
        RemoteConfigData::Configs().rwPizzaAmount = 41;  // stands in for an earlier fetch
        auto& writes = CountWrites();
        // Zeroing the count and clearing the log gives each key its own pass, so the checks below
        // speak for this key alone.
        writes = 0;
        log.Clear();
        RemoteConfigData::Initialize(
            {{"rwPizzaAmount", "55"}, {key, "abc"}, {"character_chef_capacity", kChefCapacity}},
            engine::Json::object());
        // 41 is neither the built-in 40 nor the fetched 55, so finding it proves that the earlier
        // record stayed whole instead of being reset or half applied.
        EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 41) << key;
        EXPECT_TRUE(RemoteConfigData::Configs().characters.empty()) << key;
        EXPECT_EQ(log.Count("Remote configs initialized."), 0) << key;
        EXPECT_EQ(log.Count(key, engine::LogLevel::Error), 1) << key;
        EXPECT_EQ(writes, 0) << key;
        EXPECT_NE(ChefCapacityValue(), 99.0f) << key;
    }
}

TEST_F(RemoteInitializeTest, ARefetchKeepsReadinessAndStartsFromTheDefaults) {
    RemoteConfigData::Initialize({{"rwPizzaAmount", "55"}}, engine::Json::object());
    RemoteConfigData::SetReady();
    RemoteConfigData::Initialize({{"rwPizzaValue", "3"}}, engine::Json::object());
    EXPECT_TRUE(RemoteConfigData::isReady());
    // The second fetch leaves this key out, so the value falls back to 40 rather than keeping 55
    // from the first.
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 40);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaValue, 3);
}

TEST_F(RemoteInitializeTest, ContactMailStartsFromTheSetting) {
    EXPECT_EQ(RemoteConfigData::Configs().contactUsMail, "");
    RemoteConfigData::SetContactUsMailDefault("support@example.com");
    EXPECT_EQ(RemoteConfigData::Configs().contactUsMail, "support@example.com");
    RemoteConfigData::Initialize({{"rwPizzaAmount", "55"}}, engine::Json::object());
    EXPECT_EQ(RemoteConfigData::Configs().contactUsMail, "support@example.com");
    RemoteConfigData::Initialize({{"contact_us_mail", "other@example.com"}}, engine::Json::object());
    EXPECT_EQ(RemoteConfigData::Configs().contactUsMail, "other@example.com");
}

TEST_F(RemoteInitializeTest, PremiumUsersGoToTheTesterPanelThenItChecks) {
    RecordingTesterPanel* panel = AddTesterPanel();
    RemoteConfigData::Initialize({{"premium_users", R"({"anna":"ad-1","ben":"ad-2"})"}}, engine::Json::object());
    // The order matters: the panel must hold the list before it is told to check.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"SetPremiumUsers", "CheckIdfa"}));
    EXPECT_EQ(panel->premiumUsers.at("ben"), "ad-2");
}

TEST_F(RemoteInitializeTest, AMalformedTesterListIsLoggedWithoutItsTextAndTheRestRuns) {
    RecordingTesterPanel* panel = AddTesterPanel();
    // The array is never closed, so it does not parse. Unlike a bad primitive, this drops just the
    // tester list, and rwPizzaAmount still becomes 55.
    RemoteConfigData::Initialize({{"premium_users", R"(["device-id-123")"}, {"rwPizzaAmount", "55"}},
                                 engine::Json::object());
    EXPECT_TRUE(panel->calls.empty());
    EXPECT_EQ(log.Count("premium_users", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("device-id-123"), 0);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 55);
}

TEST_F(RemoteInitializeTest, AnExcludedTesterReadsTheDefaultsFileButFetchedLevelTables) {
    RecordingTesterPanel* panel = AddTesterPanel();
    panel->isPremiumUser = true;
    panel->excluded = true;
    const engine::Json local = {{"rwPizzaAmount", 12},
                                {"noInternetPopup", false},
                                {"rwVehicleSpeedFactor", 2.5},
                                {"daily_rewards", {{"1", {{"type", "money"}, {"value", 9}}}}}};
    RemoteConfigData::Initialize(
        {{"rwPizzaAmount", "55"}, {"rwPizzaValue", "3"}, {"character_chef_capacity", kChefCapacity}}, local);
    const RemoteConfig& configs = RemoteConfigData::Configs();
    EXPECT_EQ(log.Count("Is remote config excluded True."), 1);
    EXPECT_EQ(configs.rwPizzaAmount, 12);
    // The local object has no rwPizzaValue, so the built-in 10 stands; the fetched 3 is ignored
    // for an excluded tester.
    EXPECT_EQ(configs.rwPizzaValue, 10);
    EXPECT_FALSE(configs.noInternetPopup);
    EXPECT_EQ(configs.rwVehicleSpeedFactor, 2.5f);
    EXPECT_EQ(configs.dailyRewards.size(), 1u);
    EXPECT_TRUE(configs.characters.Contains("chef"));
}

TEST_F(RemoteInitializeTest, ATesterWithoutTheSwitchStillTakesRemoteValues) {
    RecordingTesterPanel* panel = AddTesterPanel();
    // The panel's excluded flag is left untouched: being a premium user alone does not switch to
    // the local 12.
    panel->isPremiumUser = true;
    RemoteConfigData::Initialize({{"rwPizzaAmount", "55"}}, engine::Json{{"rwPizzaAmount", 12}});
    EXPECT_EQ(log.Count("Is remote config excluded False."), 1);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 55);
}

}  // namespace
}  // namespace game_state_testing

// The tester list, the PIN entry, the hourly code and the switches.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/storage/SaveSystem.h"
#include "game/shell/ShellSeams.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/services/TesterTestSupport.h"

namespace services_testing {
namespace {

using namespace std::chrono_literals;

// asks tells whether the device id should be requested at all, tester whether the device should
// then count as a tester.
struct ListCase {
    const char* name;
    std::map<std::string, std::string> users;
    std::string deviceId;
    bool asks;
    bool tester;
};

TEST_F(TesterTest, TheTesterListMatchesTheDeviceIdAmongItsValuesOnly) {
    // A match needs an id that stands among the values. A missing id does not match a blank value,
    // and with an empty list the id is not even requested.
    const ListCase cases[] = {
        {"id among the values", {{"t", "ad-1"}, {"u", "ad-9"}}, "ad-1", true, true},
        {"id only among the keys", {{"ad-1", "someone-else"}}, "ad-1", true, false},
        {"no id on the device", {{"t", ""}}, "", true, false},
        {"empty list", {}, "ad-1", false, false},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The test framework calls SetUp only once per test, so after Restart it is called by hand
        // to prepare the new engine.
        SetUp();
        platform().attribution().settings().advertisingId = c.deviceId;
        RC::RemoteDebugger* debugger = MakeDebugger();
        debugger->Init();
        debugger->SetPremiumUsers(c.users);
        debugger->CheckIdfa();
        // The id is answered some frames after the request, so the result cannot be read straight
        // after CheckIdfa.
        Frames(3);
        EXPECT_EQ(platform().attribution().calls().Count("RequestAdvertisingId"), c.asks ? 1u : 0u);
        EXPECT_EQ(debugger->IsPremiumUser(), c.tester);
        EXPECT_EQ(Game::Scripts::ShellSeams::IsPremiumUser(), c.tester);
        // A finished id check reports None whether or not the device is listed; without a request
        // nothing is reported.
        EXPECT_EQ(finished, c.asks ? std::vector<Status>{Status::None} : std::vector<Status>{});
        // Cleared for the next case, which compares the whole list.
        finished.clear();
    }
}

TEST_F(TesterTest, InitReportsToTheSplashOnceAndHidesTheView) {
    RC::RemoteDebugger* debugger = MakeDebugger();
    debugger->Init();
    // Repeated calls, on the debugger and directly on its view, must still add up to one report to
    // the splash.
    debugger->Init();
    debugger->pinUI.Init();
    EXPECT_EQ(splash->reports, 1);
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(TesterTest, ThreeCharactersShowThreeStarsAndDecideNothing) {
    RC::RemoteDebugger* debugger = MakeTester();
    debugger->ShowPinUI();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(field->isFocused());
    // The two pieces join to five characters of which three count, so the fourth pad stays empty
    // and no decision is made yet.
    Type(" 12");
    Type("3 ");  // spaces round the code do not count
    EXPECT_EQ(PadTexts(), (std::vector<std::string>{"*", "*", "*", ""}));
    EXPECT_EQ(debugger->Status(), Status::None);
}

TEST_F(TesterTest, AWrongCodeClearsTheViewHalfASecondLaterAndARightOneOpensThePanel) {
    RC::RemoteDebugger* debugger = MakeTester();
    debugger->ShowPinUI();
    const std::string right = Code();
    // The right code depends on the hour and could be "0000" itself; in that case "0001" is the
    // wrong one.
    const std::string wrong = right == "0000" ? "0001" : "0000";
    // Drops what the id check reported, so the entries below come from typed codes alone.
    finished.clear();

    Type(wrong);
    EXPECT_EQ(debugger->Status(), Status::NotPermitted);
    EXPECT_EQ(finished.back(), Status::NotPermitted);
    // The stars of a wrong code stay for half a second: still there at 0.4 seconds, gone at 0.6.
    // The view itself stays open for another try.
    Seconds(0.4f);
    EXPECT_EQ(PadTexts(), (std::vector<std::string>{"*", "*", "*", "*"}));
    Seconds(0.2f);
    EXPECT_EQ(PadTexts(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(content->activeSelf());

    Type(right);
    EXPECT_EQ(debugger->Status(), Status::Permitted);
    EXPECT_EQ(finished.back(), Status::Permitted);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(field->isFocused());

    // Nothing typed and nothing expected reaches a log line or a recorded call.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(right), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(wrong), std::string::npos) << entry.message;
    }
    for (const auto& call : platform().attribution().calls().all())
        EXPECT_EQ(call.parameters.dump().find(right), std::string::npos);
}

TEST(TesterCode, TheCodeIsTheHoursAndOnlyWithAKey) {
    const engine::SystemTime now = FixedNow();
    const std::string code = RC::TesterCode::For(kSecret, now);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(RC::TesterCode::HourText(now), "2026-12-27T16");
    EXPECT_TRUE(RC::TesterCode::Matches(code, kSecret, now + 39min));  // the same hour
    // The code of the hour before is refused; there is no period in which both hold.
    EXPECT_FALSE(RC::TesterCode::Matches(RC::TesterCode::For(kSecret, now - 1h), kSecret, now));
    // The whole text has to match: a right code with one more digit fails.
    EXPECT_FALSE(RC::TesterCode::Matches(code + "0", kSecret, now));
    EXPECT_FALSE(RC::TesterCode::Matches("", "", now));
    EXPECT_FALSE(RC::TesterCode::Matches(RC::TesterCode::For("", now), "", now));
}

TEST_F(TesterTest, WithoutAKeyEveryCodeFailsAndThatIsSaidOnce) {
    Game::Scripts::Managers::AccountSettings::Current().testerCodeSecret.clear();
    RC::RemoteDebugger* debugger = MakeTester();
    debugger->ShowPinUI();
    for (const char* code : {"0000", "1234", "9999"}) {
        // A refused code stays in the field for half a second, and no frames are run here to wait
        // for that, so the next code would be added to the old one.
        field->SetText("");
        Type(code);
        EXPECT_EQ(debugger->Status(), Status::NotPermitted);
    }
    // Three refused codes leave a single log line.
    EXPECT_EQ(log.Count("no tester code key"), 1);
}

TEST_F(TesterTest, SwitchesActOnlyOnATesterAndTheManagersFollowThem) {
    // Stored before the debugger is made, so it finds these switches when it loads. DataKey serves
    // both as the key and as the file name.
    engine::SaveSystem::Store().Save(RC::RemoteDebugger::DataKey, RC::RemoteDebuggerPersistData{true, true, false},
                                     RC::RemoteDebugger::DataKey);
    // Brings the record into the file, where the second run below finds it again.
    engine::SaveSystem::Store().Flush();
    // On a device that is not listed the stored switch reads true, yet the effective one stays
    // false.
    platform().attribution().settings().advertisingId = "not-listed";
    RC::RemoteDebugger* debugger = MakeTester();
    EXPECT_TRUE(debugger->persistData().isAnalyticsDisabled);
    EXPECT_FALSE(debugger->IsAnalyticsDisabled());
    EXPECT_FALSE(debugger->IsAdsDisabled());

    Restart();
    SetUp();
    debugger = MakeTester();
    auto* analytics = engine::GameObject::Create("Analytics");
    // Both managers stay inactive until they hold the debugger, so neither starts without it.
    analytics->SetActive(false);
    auto* manager = analytics->AddComponent<Game::Scripts::Managers::AnalyticsManager>();
    manager->remoteDebugger = debugger;
    analytics->SetActive(true);
    auto* adsObject = engine::GameObject::Create("Ads");
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<FakeAds>();
    ads->remoteDebugger = debugger;
    adsObject->SetActive(true);
    Game::Scripts::Managers::AdsManager::Init(ads);
    // The same stored switches act now that the device is listed.
    EXPECT_TRUE(manager->IsAnalyticsOff());
    EXPECT_TRUE(ads->IsAdsOff());

    int changes = 0;
    debugger->onSettingsChange().Attach([&changes] { ++changes; });
    debugger->SetIsAnalyticsDisabled(false);
    debugger->SetIsAdsDisabled(false);
    // One notice for each setter call.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(manager->IsAnalyticsOff());
    EXPECT_FALSE(ads->IsAdsOff());
    debugger->SetIsAnalyticsDisabled(true);
    debugger->SetIsAdsDisabled(true);
    EXPECT_TRUE(manager->IsAnalyticsOff());
    EXPECT_TRUE(ads->IsAdsOff());
    engine::SaveSystem::Store().DeleteFile(RC::RemoteDebugger::DataKey);
    // The switch is already true at this point, and still the deleted file is there again one
    // frame later.
    debugger->SetIsAdsDisabled(true);
    Frames(1);
    EXPECT_TRUE(engine::SaveSystem::Store().FileExists(RC::RemoteDebugger::DataKey));
    // The ads and analytics switches act while the app runs; only the remote config switch below
    // asks it to quit.
    EXPECT_EQ(platform().app().quitRequests(), 0);

    debugger->SetIsRemoteConfigExcluded(true);
    EXPECT_EQ(platform().app().quitRequests(), 1);
    // No frame is run between the last change and this restart, so the change has to be stored by
    // the time the engine has shut down.
    Restart();
    EXPECT_EQ(engine::SaveSystem::Store().Load(RC::RemoteDebugger::DataKey, RC::RemoteDebugger::DataKey,
                                               RC::RemoteDebuggerPersistData{}),
              (RC::RemoteDebuggerPersistData{true, true, true}));
}

TEST_F(TesterTest, TheLateIdAnswerOfAnExcludingTesterRereadsTheDefaults) {
    // The third value is the remote config exclusion, the only switch that is on here.
    engine::SaveSystem::Store().Save(RC::RemoteDebugger::DataKey, RC::RemoteDebuggerPersistData{false, false, true},
                                     RC::RemoteDebugger::DataKey);
    RC::RemoteDebugger* debugger = MakeDebugger();
    debugger->Init();
    // The tester list arrives within the remote values themselves, so they have to be applied
    // before anyone can be recognised as a tester. The second argument holds the defaults: 9 is
    // the remote value, 1 the default.
    RC::RemoteConfigData::Initialize({{"premium_users", R"({"t": "ad-1"})"}, {"minDrinkFirst", "9"}},
                                     engine::Json{{"minDrinkFirst", 1}});
    EXPECT_EQ(RC::RemoteConfigData::Configs().minDrinkFirst, 9);  // the id has not come yet
    EXPECT_TRUE(log.Contains("Is remote config excluded False."));
    // The id answer arrives in these frames and makes the stored exclusion effective, so the value
    // goes from 9 back to 1.
    Frames(3);
    EXPECT_TRUE(debugger->IsPremiumUser());
    EXPECT_TRUE(log.Contains("Is remote config excluded True."));
    EXPECT_EQ(RC::RemoteConfigData::Configs().minDrinkFirst, 1);
}

TEST_F(TesterTest, TheLogTextGivesTheEffectiveSwitches) {
    RC::RemoteDebugger* debugger = MakeTester();
    // Only this switch is turned on, so a mix-up between the lines of the text would show. The
    // lines are joined by breaks with none after the last.
    debugger->SetIsAnalyticsDisabled(true);
    EXPECT_EQ(debugger->GetLogSting(),
              "IsPremiumUser: True\nIsAdsDisabled: False\nIsRemoteConfigExcluded: False\nIsAnalyticsDisabled: True");
}

}  // namespace
}  // namespace services_testing

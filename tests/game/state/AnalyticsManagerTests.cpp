#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"
#include "framework/core/app/ZLogger.h"
#include "game/state/GameStateHooks.h"
#include "game/state/managers/ManagerSeams.h"

namespace analytics_testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AnalyticsTest, InitRunsOnceAndReportsOnce) {
    AnalyticsManager* manager = MakeManager();
    EXPECT_TRUE(manager->isInitialized());
    // Asks for initialisation again although making the manager has already done it; the counts
    // below must stay at one.
    manager->Init();
    engine.Run(3, kFrame);
    EXPECT_EQ(switches->inits, 1);
    EXPECT_EQ(splash->reports, 1);
    EXPECT_EQ(analytics().calls().Count("Initialize"), 1u);

    // A duplicate placed later neither initialises nor reports.
    engine::GameObject* other = engine::GameObject::Create("More");
    // Kept inactive until splash and remoteDebugger are assigned, so the component has both when
    // it wakes. Any report from it would then land in the same splash counter.
    other->SetActive(false);
    auto* duplicate = other->AddComponent<AnalyticsManager>();
    duplicate->splash = splash;
    duplicate->remoteDebugger = switches;
    other->SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(splash->reports, 1);
    EXPECT_EQ(AnalyticsManager::Instance(), manager);
}

TEST_F(AnalyticsTest, CategoryFormSendsDesignThenMobileThenMaker) {
    SetVestrelActive(true);
    AnalyticsManager* manager = MakeManager();
    // With no level given, the outcome fills the last segment, here "complete". The maker SDK gets
    // the unabbreviated words joined by underscores.
    manager->SendEvent(RoomType::Factory, "mini_producer", "offer", CostType::Rewarded, std::nullopt,
                       EventOutcome::Complete);
    EXPECT_EQ(Sent(), (Strings{"design factory:mini_producer:offer:rewarded:complete",
                               "mobile factory_mini_pro_ofr_rwr_complete"}));
    ASSERT_EQ(vestrelCalls.size(), 1u);
    EXPECT_EQ(vestrelCalls[0].name, "factory_mini_producer_offer_rewarded_complete");
    // A missing level reaches the SDK as -1.
    EXPECT_EQ(vestrelCalls[0].level, -1);
    // The framework's console lines exist in development builds only.
    if (ZorvStudio::ZLogger::kEnabled) {
        EXPECT_TRUE(log.Contains("factory_mini_pro_ofr_rwr_complete"));
    }
    EXPECT_FALSE(analytics().calls().Last("LogEvent")->parameters["parameters"].size());

    // Switching the SDK off drops just its step: the mobile copy still goes out and vestrelCalls
    // stays at one.
    SetVestrelActive(false);
    manager->SendEvent(EventCategory::DCafe, "x", "unlock", CostType::Time, 2);
    EXPECT_EQ(Sent().back(), "mobile dcafe_x_unlck_tm_lvl_2");
    EXPECT_EQ(vestrelCalls.size(), 1u);
}

// More distinct events than the manager keeps names for: a reused slot gets the new names, and an
// event sent again after its slot was taken is named afresh.
TEST_F(AnalyticsTest, NamesStayRightPastTheKeptOnes) {
    AnalyticsManager* manager = MakeManager();
    auto send = [&](int i) {
        manager->SendEvent(EventCategory::Cafe, "desk" + std::to_string(i), "unlock", CostType::Currency, i);
    };
    for (int i = 0; i < 70; ++i) send(i);
    // Id 3 was among the first sent and 69 was the last, so the two repeats cover a name from long
    // ago and one just used. Each send adds a design and a mobile entry, which makes four entries
    // to compare.
    send(3);
    send(69);
    const Strings sent = Sent();
    // The sizes are unsigned, so the subtractions below would wrap round on a shorter list.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[sent.size() - 4], "design cafe:desk3:unlock:money:level_3");
    EXPECT_EQ(sent[sent.size() - 3], "mobile cafe_desk3_unlck_mny_lvl_3");
    EXPECT_EQ(sent[sent.size() - 2], "design cafe:desk69:unlock:money:level_69");
    EXPECT_EQ(sent.back(), "mobile cafe_desk69_unlck_mny_lvl_69");
}

// Throws on the abbreviated name's log line, the step between the design and mobile copies.
class ThrowingSink : public engine::LogSink {
public:
    void Write(const engine::LogEntry& entry) override {
        // The underscore matters: the design name is written "cafe:desk" and passes, while the
        // abbreviated "cafe_desk_unlck_mny_no_lvl" matches and throws.
        if (entry.message.find("cafe_desk") != std::string::npos) throw std::runtime_error("receiver down");
    }
};

TEST_F(AnalyticsTest, ReceiverFailureIsLoggedAndStopsTheLaterSteps) {
    if (!ZorvStudio::ZLogger::kEnabled) GTEST_SKIP() << "a release build writes no abbreviated line to fail on";
    SetVestrelActive(true);
    AnalyticsManager* manager = MakeManager();
    ThrowingSink sink;
    // The log holds a pointer to a local object, so the sink has to be removed before this test
    // returns.
    engine::Log::AddSink(&sink);
    EXPECT_NO_THROW(manager->SendEvent(EventCategory::Cafe, "desk", "unlock", CostType::Currency));
    engine::Log::RemoveSink(&sink);
    EXPECT_EQ(Sent(), Strings{"design cafe:desk:unlock:money:no_level"});  // the design copy only
    EXPECT_TRUE(vestrelCalls.empty());
    EXPECT_TRUE(log.Contains("receiver down"));

    // Moves the failure to the maker SDK, the last step. The message must be logged and the call
    // must still return normally, in the category form and in the labels form alike.
    vestrelThrows = true;
    EXPECT_NO_THROW(manager->SendEvent(EventCategory::Cafe, "table", "unlock", CostType::Currency));
    EXPECT_TRUE(log.Contains("sdk refused"));
    EXPECT_NO_THROW(manager->SendEvent(Strings{"a", "b"}));  // the labels form swallows it
}

TEST_F(AnalyticsTest, LabelsFormLogsLongNamesAndStillSends) {
    SetVestrelActive(true);
    AnalyticsManager* manager = MakeManager();
    manager->SendEvent(Strings{"Notification", "Pizza", "Clicked"});
    EXPECT_EQ(Sent(), (Strings{"design notification:pizza:clicked", "mobile ntf_piz_clicked"}));
    EXPECT_EQ(vestrelCalls.at(0).name, "notification_pizza_clicked");

    // Firebase takes event names of up to 40 characters, so this one is three too long. A single
    // label has nothing to join and no word to shorten, which is why the mobile name equals it.
    const std::string longLabel = "abcdefghijklmnopqrstuvwxyz_abcdefghijklmnop";  // 43 characters
    manager->SendEvent(Strings{longLabel});
    EXPECT_EQ(log.Count("firebase event name is too long: " + longLabel, engine::LogLevel::Error), 1);
    EXPECT_EQ(Sent().back(), "mobile " + longLabel);
}

TEST_F(AnalyticsTest, KeyFormConvertsParametersAndHonoursTheMobileSwitch) {
    SetVestrelActive(true);
    AnalyticsManager* manager = MakeManager();
    // One entry for each kind of value the conversion meets. The value 1 << 40 does not fit in 32
    // bits and would expose narrowing, and ~0ULL is beyond the signed 64-bit range.
    const AnalyticsDictionary dictionary = {
        {"text", std::string("t")},
        {"double", 1.5},
        {"long", int64_t{1} << 40},
        {"float", 2.5f},
        {"int", 7},
        {"yes", true},
        {"no", false},
        {"none", std::any()},
        {"other", 'c'},
        {"list", Strings{"x"}},
        // Each 64-bit integer type, whatever its name on this platform.
        {"longlong", 5LL},
        {"ulong", 9UL},
        {"huge", ~0ULL},
    };
    manager->SendEvent("ad_impression", &dictionary, true);
    // Ten of the thirteen entries remain: the empty value, the character and the list are dropped.
    // Booleans turn into the texts "True" and "False", and the oversized unsigned value is capped
    // at INT64_MAX.
    const engine::Json expected = {{"text", "t"},      {"double", 1.5}, {"long", int64_t{1} << 40},
                                   {"float", 2.5},     {"int", 7},      {"yes", "True"},
                                   {"no", "False"},    {"longlong", 5}, {"ulong", 9},
                                   {"huge", INT64_MAX}};
    const auto& entries = analytics().journal().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].service, "mobile");
    EXPECT_EQ(entries[0].parameters, expected);
    // Pins the stored type as well as the value, so 7 may not arrive as 7.0.
    EXPECT_TRUE(entries[0].parameters["int"].is_number_integer());
    EXPECT_EQ(entries[1].service + " " + entries[1].name, "design ad_impression");
    ASSERT_EQ(vestrelCalls.size(), 1u);
    EXPECT_EQ(vestrelCalls[0].parameterCount, dictionary.size());  // the SDK gets the dictionary as given

    // False leaves out the mobile copy alone; the design copy and the SDK call are still made, so
    // one entry and one call are added.
    manager->SendEvent("ad_impression", &dictionary, false);
    EXPECT_EQ(Sent(), (Strings{"mobile ad_impression", "design ad_impression", "design ad_impression"}));
    EXPECT_EQ(vestrelCalls.size(), 2u);
}

TEST_F(AnalyticsTest, AnEmptyNameIsRefusedByTheMakerSdkStep) {
    SetVestrelActive(true);
    AnalyticsManager* manager = MakeManager();
    // Hides the fixture's own capture, so the count below starts after the manager was made.
    engine::LogCapture log;
    manager->SendEvent("", nullptr, false);
    EXPECT_TRUE(vestrelCalls.empty());
    EXPECT_EQ(log.Count("segments is null", engine::LogLevel::Error), 1);
}

TEST_F(AnalyticsTest, RestartButtonAndMigrationHookSendKeyEvents) {
    AnalyticsManager* manager = MakeManager();
    EXPECT_EQ(ManagerSeams::AnalyticsManager(), manager);
    // Two routes to the same manager: the restart button through the seam, and the migration hook,
    // which is given no manager. Both use the key form, so mobile comes before design.
    ManagerSeams::AnalyticsManager()->OnClickRestartButton();
    ZorvStudio::ArcadeIdleSystem::GameStateHooks::SendKeyEvent("file_version_migration_success");
    EXPECT_EQ(Sent(), (Strings{"mobile restart_button_clicked", "design restart_button_clicked",
                               "mobile file_version_migration_success", "design file_version_migration_success"}));
}

}  // namespace
}  // namespace analytics_testing

/*
 * Follows events and user actions from the public calls and engine signals to the queue, the
 * bridge, the dialogs and the loopback server. FlowTest prepares a core that is ready and collects
 * events, so most tests can call an operation and read the payload straight from Queued(). Tests
 * about startup build a new engine and let frames pass until the core is ready. Network results
 * also need frames to arrive, hence the waits with FrameUntil. After a restart the core member
 * must be assigned again, because the helpers and checks go through it.
 */
#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/UrlOpener.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "sdk/Vestrel.h"
#include "sdk/compliance/VestrelComplianceHandler.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/data/UserPayload.h"
#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/state/SdkState.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

// Marks the core ready by hand, which spares these tests the opening request. The WireTest base
// has already set up core when this constructor body runs.
struct FlowTest : WireTest {
    FlowTest() {
        core->isReady = true;
        core->appSettings.isEventCollectionEnabled = true;
    }
    // The "values" parameter is JSON stored as text inside the payload, so it needs a second parse
    // before its fields can be read.
    engine::Json Values(const engine::Json& payload) const {
        return engine::Json::parse(payload["parameters"]["values"].get<std::string>());
    }
    // Collects the field names in iteration order, which lets a test fix the exact set of fields
    // and not just some of them.
    std::vector<std::string> Keys(const engine::Json& object) const {
        std::vector<std::string> keys;
        for (auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }
};

// One call per kind of event, checked in queue order. The two seconds between start and success
// come out as a levelTime of 2000 milliseconds.
TEST_F(FlowTest, EventOperationsBuildTheirPayloads) {
    Vestrel::Event("custom", 4, Params::New().Set("gold", 5));
    Vestrel::LevelStarted(7, "forest");
    Advance(std::chrono::seconds(2));
    Vestrel::LevelSucceeded(7, "forest");
    Vestrel::LevelFailed(7, "forest");
    Vestrel::Transaction("gem", 7, "skin_unlock", -5, 95);
    Vestrel::AdImpression("banner");
    auto q = Queued();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0]["activityKind"], "event");
    EXPECT_EQ(q[0]["level"], 4);
    EXPECT_EQ(q[1]["eventName"], "start");
    EXPECT_EQ(q[1]["levelTime"], 0);
    EXPECT_EQ(q[2]["eventName"], "success");
    EXPECT_EQ(q[2]["levelTime"], 2000);
    EXPECT_EQ(q[3]["eventName"], "fail");
    // The transaction was given no level name, so it takes "forest" from the level calls before
    // it. Its levelTime equals kNow although two seconds have gone by: here the field carries the
    // moment the level started, not a duration.
    EXPECT_EQ(q[4]["levelName"], "forest");
    EXPECT_EQ(q[4]["levelTime"], kNow);
    EXPECT_EQ(q[4]["source"], "skin_unlock");
    EXPECT_EQ(q[4]["amount"], -5);
    EXPECT_EQ(q[4]["remainAmount"], 95);
    EXPECT_EQ(q[5]["activityKind"], "ad_impression");
}

// Without a start the remembered start time is zero, so the duration becomes the full clock value:
// kNow - 0 = kNow.
TEST_F(FlowTest, ASuccessWithoutAStartMeasuresFromUnixZero) {
    Vestrel::LevelSucceeded(1, "x");
    EXPECT_EQ(Queued()[0]["levelTime"], kNow);
}

// 122 frames fill two one-second samples at 60 frames per second. Each sample adds an entry to the
// FPS log and one to the level log, the latter being -1 while no level has been started.
TEST_F(FlowTest, DiagnosticsSampleEachFrameAndReportAtFocusLoss) {
    core->appSettings.isDiagnosticsEnabled = true;
    core->appSettings.isMemoryUsageEnabled = true;
    Frame(122);
    auto& diagnostics = DiagnosticUtils::Instance();
    EXPECT_GT(diagnostics.MemoryUsage, 1);  // from the bridge
    ASSERT_EQ(diagnostics.FPSSessionLog.size(), 2u);
    EXPECT_EQ(diagnostics.FPSSessionLog[1], 60.0);  // the first second had an unfilled slot
    EXPECT_EQ(diagnostics.CurrentLevelLog, (std::vector<int>{-1, -1}));
    engine->Step(0.0f);                              // a zero-length frame makes the mean infinite
    // Four steps of 0.3 make 1.2 seconds, enough to reach the next sample. The infinite mean is
    // not logged, so the size stays at 2 until 61 normal frames have pushed the zero-length one
    // out of the ring.
    for (int i = 0; i < 4; ++i) engine->Step(0.3f);  // past the next second while it is in the ring
    EXPECT_EQ(diagnostics.FPSSessionLog.size(), 2u);
    Frame(61);
    EXPECT_EQ(diagnostics.FPSSessionLog.size(), 3u);

    core->DiagnosticEvent("diagnostic");
    auto payload = Queued().back();
    EXPECT_EQ(Keys(Values(payload)),
              (std::vector<std::string>{"fps", "memory_total", "memory_usage", "memory_usage_percentage"}));
    EXPECT_EQ(Values(payload)["fps"], 60);
    // A report asked for directly sends the current FPS but leaves the log list empty. The
    // collected samples stay until focus is lost, when both lists are cleared.
    EXPECT_EQ(payload["fpsLogs"], engine::Json::array());
    engine->SetApplicationFocus(false);
    EXPECT_TRUE(diagnostics.FPSSessionLog.empty());
    EXPECT_TRUE(diagnostics.CurrentLevelLog.empty());
}

// Three reports with different triggers: a stored crash on the first frame after startup, a low
// memory signal, and referral data from the native side.
TEST_F(FlowTest, CrashLowMemoryAndReferralReports) {
    WriteText(folder.path() / "platform.json",
              R"({"app": {"lastCrashReport": {"timeUnixMs": 1700000000000, "text": "boom"}}})");
    NewEngine(true, false);
    // The core of the previous engine is gone, and the switches below must be set on the new one
    // before its first frame, when the crash report is made.
    core = VestrelCore::Instance();
    core->appSettings.isCrashLogEnabled = true;
    core->appSettings.isEventCollectionEnabled = true;
    Frame();
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0]["eventName"], "diagnostic_last_crash_log");
    // 1700000000000 milliseconds after the Unix epoch is 14 November 2023, 22:13:20 UTC, written
    // with the month first.
    EXPECT_EQ(Values(Queued()[0]), engine::Json::parse(R"({"time":"11/14/2023 22:13:20","text":"boom"})"));

    // The signal is logged either way, but an event is queued only once the low memory switch is
    // on, so the count stays at 1 here.
    engine::PlatformSystem::Current().app().NotifyLowMemory();
    EXPECT_TRUE(log.Contains("App state OnLowMemory"));
    EXPECT_EQ(Queued().size(), 1u);
    core->appSettings.isLowMemoryLogEnabled = true;
    engine::PlatformSystem::Current().app().NotifyLowMemory();
    EXPECT_EQ(Queued().back()["eventName"], "diagnostic_low_memory");

    core->OnInstallReferrer(R"({"ref":"x"})");
    EXPECT_EQ(Queued().back()["eventName"], "android_referral");
    // The referral JSON is passed on as plain text and not parsed into the payload.
    EXPECT_EQ(Queued().back()["parameters"]["customData"], R"({"ref":"x"})");
}

// Initialize() comes before the attribution change is emitted, and a frame follows before the
// record is read. In the user JSON an unset ad group appears as an empty string, while the cost
// amount is kept in memory and left out.
TEST_F(FlowTest, AttributionFillsTheUserRecord) {
    Vestrel::Initialize();
    engine::AttributionInfo info;
    info.adid = "ad-1";
    info.network = "net";
    info.campaign = "camp";
    info.costAmount = 2.5;
    engine::PlatformSystem::Current().attribution().EmitAttributionChanged(info);
    Frame();
    EXPECT_EQ(core->ua.adId, "ad-1");
    EXPECT_EQ(core->ua.costAmount, 2.5);
    EXPECT_TRUE(log.Contains("Adjust attr adid: ad-1"));
    EXPECT_TRUE(log.Contains("Adjust attr network: net"));
    std::string user = UserPayload::New().ToJson();
    EXPECT_NE(user.find(R"("ua":{"adId":"ad-1","network":"net","adGroup":"","campaign":"camp")"), std::string::npos);
    EXPECT_EQ(user.find("costAmount"), std::string::npos);
}

TEST_F(FlowTest, ComplianceShowsRequiredEntriesOrForcedTerms) {
    // The leading false marks the terms as not required, so they appear only when the caller
    // forces them.
    BaseComplianceData tos{false, "Terms", "c", "pp", "ppu", "tt", "ttu", "OK"};
    core->openResponse().compliance.tos = tos;
    auto& handler = core->complianceHandler();
    handler.ShowTermsOfServicePopup(false);
    EXPECT_EQ(desktop->dialogs().Count("showPopupView"), 0u);
    handler.ShowTermsOfServicePopup(true);
    ASSERT_EQ(desktop->dialogs().Count("showPopupView"), 1u);
    // The popup takes title, content and button first, then the privacy and terms pairs. Two empty
    // texts fill the places that are left.
    EXPECT_EQ(desktop->dialogs().Last("showPopupView")->parameters["texts"],
              engine::Json({"CONTENT", "Terms", "c", "OK", "pp", "ppu", "tt", "ttu", "", ""}));
    handler.OpenResponse.compliance.tos.reset();
    // Even a forced call shows nothing once there are no terms, so the dialog count stays at 1.
    handler.ShowTermsOfServicePopup(true);
    EXPECT_EQ(desktop->dialogs().Count("showPopupView"), 1u);
}

// With no stored callback a denial goes three ways: the registered listener is called once, two
// events are queued, and the user record is sent to the server.
TEST_F(FlowTest, ADenialWithoutACallbackReportsTwiceAndUpdatesTheUser) {
    int results = 0;
    VestrelCallbacks::Add(CallbackType::OnConsentResulted, [&](const CallbackArgument& a) {
        EXPECT_EQ(std::get<AuthorizationStatus>(a), AuthorizationStatus::Denied);
        ++results;
    });
    core->OnSendUIConsentStatus("denied");
    EXPECT_EQ(results, 1);
    auto q = Queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0]["eventName"], "set_consent_status");
    EXPECT_EQ(q[0]["activityKind"], "att_update");
    // The first event carries the name of the parsed status, the second the raw text received from
    // the native side. The difference in case is how the two are told apart.
    EXPECT_EQ(Values(q[0])["status"], "Denied");
    EXPECT_EQ(Values(q[1])["status"], "denied");
    // The update travels over HTTP, so frames have to run until the server has seen it. rfind with
    // position 0 below tests whether the request starts with the given text.
    ASSERT_TRUE(FrameUntil([&] { return server.requestCount() >= 1; }));
    EXPECT_EQ(server.requests()[0].rfind("PUT /v2/user/update", 0), 0u);
    EXPECT_EQ(PayloadOf(0)["consentStatus"], "Denied");
    EXPECT_EQ(PayloadOf(0)["vestrelId"], "v-1");
}

// A callback passed with the request is used for one result and then dropped. "Authorized" reaches
// it, and the later "Denied" finds none and becomes an event instead.
TEST_F(FlowTest, AStoredCallbackTakesTheResultInstead) {
    std::vector<std::string> got;
    core->consentStatus = AuthorizationStatus::Authorized;
    Vestrel::RequestPermissionForAppTracking([&](const std::string& status) { got.push_back(status); });
    EXPECT_FALSE(log.Contains("App Tracking Transparency"));  // already determined: no request
    core->OnSetConsentResult("Authorized");
    core->OnSetConsentResult("Denied");
    EXPECT_EQ(got, std::vector<std::string>{"Authorized"});
    EXPECT_EQ(Queued().size(), 1u);  // only the second result, which found no callback

    core->consentStatus = AuthorizationStatus::NotDetermined;
    // An undetermined status alone is not enough to ask; the consent flow must be switched on as
    // well. The same request goes through as soon as the flag is true, and queues "ask_consent".
    Vestrel::Settings().isConsentFlowActive = false;
    Vestrel::RequestPermissionForAppTracking([](const std::string&) {});
    EXPECT_FALSE(log.Contains("App Tracking Transparency"));
    Vestrel::Settings().isConsentFlowActive = true;
    Vestrel::RequestPermissionForAppTracking([](const std::string&) {});
    EXPECT_TRUE(log.Contains("[VestrelSDK]<ATT> App Tracking Transparency is only supported for iOS platform."));
    EXPECT_EQ(Queued().back()["eventName"], "ask_consent");
}

// The view is shown only while the network is unreachable. Showing it stores the session id in a
// file and stops game time; a retry either shows it again or lets time run on.
TEST_F(FlowTest, OfflineViewAndRetry) {
    core->ShowNetworkOfflineView();
    EXPECT_EQ(desktop->dialogs().Count("showNetworkOfflineView"), 0u);
    auto& reach = engine::PlatformSystem::Current().reachability();
    reach.SetInternetReachability(engine::NetworkReachability::NotReachable);
    core->ShowNetworkOfflineView();
    EXPECT_EQ(desktop->dialogs().Last("showNetworkOfflineView")->parameters["texts"],
              engine::Json({"No internet connection.\nPlease check your internet settings.", "Try Again"}));
    EXPECT_EQ(ReadText(SdkFile("OfflineSession.dat")), std::to_string(SessionUtils::Instance().SessionId()));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Deleted so that its return after the retry proves a new write and not a leftover from the
    // first view.
    std::filesystem::remove(SdkFile("OfflineSession.dat"));
    core->OnUserConsentAction("RETRY_CONNECTION");
    EXPECT_EQ(desktop->dialogs().Count("showNetworkOfflineView"), 2u);
    EXPECT_TRUE(std::filesystem::exists(SdkFile("OfflineSession.dat")));
    reach.SetInternetReachability(engine::NetworkReachability::ViaCarrier);
    core->OnUserConsentAction("RETRY_CONNECTION");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Going through the offline view needs no compliance handler. The handler comes into being
    // with the first action that concerns the terms.
    EXPECT_FALSE(core->hasComplianceHandler());
    core->OnUserConsentAction("TOS_ACCEPT");
    EXPECT_TRUE(core->hasComplianceHandler());
}

// An update is reported only if its version is higher than the app's and its type is the one asked
// for. Parts are compared as numbers: 1.2.10 is newer than 1.2.9, where a text comparison would
// say the reverse. A missing part ranks below a present one, so 1.2 is older than 1.2.1.
TEST_F(FlowTest, UpdatesAreAskedByVersionAndType) {
    struct Row {
        const char* app;
        std::optional<AppUpdate> update;
        UpdateType asked;
        bool expected;
    };
    auto update = [](const char* version, UpdateType type) {
        AppUpdate u;
        u.appVersion = version;
        u.UpdateType = type;
        return u;
    };
    std::vector<Row> rows = {{"1.2.10", update("1.2.9", UpdateType::Hard), UpdateType::Hard, false},
                             {"1.2", update("1.2.1", UpdateType::Hard), UpdateType::Hard, true},
                             {"1.2.1", update("1.2.1", UpdateType::Hard), UpdateType::Hard, false},
                             {"1.0", update("2.0", UpdateType::Soft), UpdateType::Hard, false},
                             {"1.0", std::nullopt, UpdateType::Hard, false}};
    for (const auto& row : rows) {
        core->appVersion = row.app;
        if (row.update) {
            core->openResponse().settings.appUpdate = *row.update;
        } else {
            // Clears the update left by the row before, which would otherwise decide this row's
            // answer.
            core->openResponse().settings.appUpdate.reset();
        }
        EXPECT_EQ(core->HasNewAppUpdate(row.asked), row.expected) << row.app;
    }
    // Empty texts are replaced with default wording, so the dialog is never blank.
    core->ShowForceUpdate("", "");
    EXPECT_EQ(desktop->dialogs().Last("showForceUpdate")->parameters["texts"],
              engine::Json({"Update Available", "Please update your app from the store."}));
}

// Losing focus may be the last chance to send, so the queue is handed to the native side as well
// as saved to a file. The session end is queued before the diagnostic report, and that order must
// survive the hand-over.
TEST_F(FlowTest, FocusLossEndsTheSessionAndSavesTheQueueInOrder) {
    core->appSettings.isDiagnosticsEnabled = true;
    SessionUtils::Instance().StartSession();
    Advance(std::chrono::milliseconds(42500));
    engine->SetApplicationFocus(false);
    EXPECT_FALSE(SessionUtils::Instance().isSessionActive());
    EXPECT_FALSE(core->isProcessQueue());
    EXPECT_TRUE(core->queue().empty());
    auto calls = engine::PlatformSystem::Current().bridge().calls().Named("Call");
    std::vector<std::string> sent;
    // The third argument of nativeRequest is the body. The body is JSON whose "data" field is
    // again JSON as text, so two parses lead to the event name.
    for (const auto& call : calls)
        if (call.parameters["method"] == "nativeRequest")
            sent.push_back(
                engine::Json::parse(engine::Json::parse(call.parameters["args"][2].get<std::string>())["data"]
                                        .get<std::string>())["eventName"]);
    EXPECT_EQ(sent, (std::vector<std::string>{"session_end", "diagnostic"}));
    EXPECT_TRUE(std::filesystem::exists(SdkFile("VestrelDataQueue.json")));
    // Relies on the session end being the very first instance call on the bridge. 42.5 seconds are
    // reported as 42, since the duration drops the fraction.
    auto* first = &calls[0];
    auto body = engine::Json::parse(
        engine::Json::parse(first->parameters["args"][2].get<std::string>())["data"].get<std::string>());
    EXPECT_EQ(Values(body)["duration"], 42);

    engine->SetApplicationFocus(true);
    EXPECT_TRUE(SessionUtils::Instance().isSessionActive());
    EXPECT_TRUE(core->isProcessQueue());
    // Pausing ends the session by itself, so the focus loss that follows finds none running and
    // logs that instead of ending it twice.
    engine->SetApplicationPause(true);
    EXPECT_FALSE(SessionUtils::Instance().isSessionActive());
    engine->SetApplicationFocus(false);
    EXPECT_TRUE(log.Contains("session cannot be ended because it's is not started yet!"));
}

// Until the core is ready, focus and pause signals must neither queue events, write the queue file
// nor stop queue processing.
TEST_F(FlowTest, BeforeReadyPauseAndFocusDoNothing) {
    core->isReady = false;
    engine->SetApplicationFocus(false);
    engine->SetApplicationPause(true);
    EXPECT_TRUE(core->queue().empty());
    EXPECT_FALSE(std::filesystem::exists(SdkFile("VestrelDataQueue.json")));
    EXPECT_TRUE(core->isProcessQueue());
}

TEST_F(FlowTest, PreviousOfflineSessionIsReportedOnce) {
    // One round with a stored session id and one with an empty file, which stands for nothing to
    // report.
    for (const char* stored : {"1700000000000", ""}) {
        log.Clear();
        // The running engine is ended before the file is replaced, so the next one starts from the
        // content written here. The server's answer is queued before Initialize(), because the
        // opening request will consume it.
        EndRun();
        WriteText(SdkFile("OfflineSession.dat"), stored);
        server.Push(LoopbackHttpServer::Status(200, R"({"settings":{"isEventCollectionEnabled":true}})"));
        NewEngine(true, false);
        Vestrel::Initialize();
        core = VestrelCore::Instance();
        FrameUntil([&] { return core->isReady; });
        bool reported = false;
        for (const auto& payload : Queued())
            if (payload["eventName"] == "previous_offline_session") {
                reported = true;
                EXPECT_EQ(Values(payload)["sessionId"], "1700000000000");
            }
        FrameUntil([&] { return engine::HttpClient::Current().inFlight() == 0; }, 50);
        // The event may have left the queue by the time it is inspected, so a mention in the log
        // counts as well. The comparison requires a report for the stored id and its absence for
        // the empty file.
        EXPECT_EQ(reported || log.Contains("previous_offline_session"), *stored != '\0') << stored;
        // Emptied, not deleted. The next start reads an empty text and reports nothing, which
        // keeps the report to one.
        EXPECT_EQ(ReadText(SdkFile("OfflineSession.dat")), "");
    }
}

// Starts in the game's own analytics manager and ends at the server, so the connection between
// game and SDK is tested as a whole. The colon in "level:start" arrives as an underscore, and the
// dictionary keeps its value types: 3 stays a number.
TEST_F(FlowTest, TheGameReachesTheSdkThroughItsSeams) {
    EndRun();
    server.Push(LoopbackHttpServer::Status(200, R"({"settings":{"isEventCollectionEnabled":true}})"));
    NewEngine(true, false);
    Vestrel::Initialize();
    core = VestrelCore::Instance();
    FrameUntil([&] { return core->isReady; });
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isVestrelActive = true;
    auto* analytics =
        engine::GameObject::Create("Analytics")->AddComponent<Game::Scripts::Managers::AnalyticsManager>();
    Game::Scripts::Managers::AnalyticsDictionary dictionary = {{"level", 3}, {"name", std::string("forest")}};
    analytics->SendEvent("level:start", &dictionary, false);
    // Startup sends requests of its own, so the wait looks through what has arrived for this event
    // and does not count on a position.
    FrameUntil([&] {
        for (size_t i = 0; i < server.requestCount(); ++i)
            if (server.requests()[i].rfind("POST /v2/events", 0) == 0 && PayloadOf(i)["eventName"] == "level_start")
                return true;
        return false;
    });
    bool found = false;
    for (size_t i = 0; i < server.requestCount(); ++i) {
        if (server.requests()[i].rfind("POST /v2/events", 0) != 0 || PayloadOf(i)["eventName"] != "level_start")
            continue;
        found = true;
        EXPECT_EQ(Values(PayloadOf(i)), engine::Json::parse(R"({"level":3,"name":"forest"})"));
    }
    // Without this the loop would pass silently when the event never arrived, because its value
    // check sits behind the filter.
    EXPECT_TRUE(found);
    EXPECT_EQ(ZorvStudio::RemoteConfigs::RemoteConfigSeams::SdkUserId(), Vestrel::VestrelId());
    EXPECT_EQ(ZorvStudio::RemoteConfigs::RemoteConfigSeams::SdkUserId(), "v-1");
}

// With no support address configured the call only logs and opens nothing. With one, subject and
// body are percent-encoded: a space becomes %20, a line break %0A and a colon %3A. Two line breaks
// separate the user's text from the user id and the device id, each on its own line.
TEST_F(FlowTest, SupportViewOpensAMailWithTheIds) {
    core->idfv = "dev-9";
    Vestrel::ShowSupportView("Help", "x");
    EXPECT_TRUE(log.Contains("support address"));
    EXPECT_TRUE(engine::PlatformSystem::Current().urlOpener().requests().empty());
    Vestrel::Settings().supportAddress = "help@example.com";
    Vestrel::ShowSupportView("Need help", "It broke");
    ASSERT_EQ(engine::PlatformSystem::Current().urlOpener().requests().size(), 1u);
    EXPECT_EQ(engine::PlatformSystem::Current().urlOpener().requests()[0].url,
              "mailto:help@example.com?subject=Need%20help&body=It%20broke%0A%0AZorv%20ID%3A%20v-1%0AIDFV%3A%20dev-9");
}

}  // namespace

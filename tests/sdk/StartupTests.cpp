/*
 * Runs the SDK's start-up against a loopback server and checks which settings and ids end up in
 * force, what is cached on disk and which events go out. A test arranges the server's answer
 * first, then Boot makes a fresh engine on the same folder and calls Initialize, and RunStartUp
 * steps frames until start-up and its requests have settled. Files outlive a Boot, so a later run
 * sees the ids and cached answer of an earlier one unless the test removes them.
 */
#include <gtest/gtest.h>

#include "sdk/Vestrel.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/state/SdkState.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

// Boot fetches core again for every run, so a pointer kept from an earlier run must not be used.
struct StartupTest : WireTest {
    int initialized = 0;

    // A run on the folder: no core yet, so Initialize makes it.
    void Boot(bool firstRun) {
        // Without the id file the run counts as a first one and is reported as an install. SdkFile
        // waits for pending writes, so a late write cannot bring the file back.
        if (firstRun) std::filesystem::remove(SdkFile("VestrelId.json"));
        NewEngine(true, false);
        initialized = 0;
        // Callbacks do not carry over to a new engine, so this one is added in every Boot, after
        // NewEngine and before Initialize. Tests that boot several times still expect a count of
        // 1.
        VestrelCallbacks::Add(CallbackType::OnSDKInitialized, [this](const CallbackArgument&) { ++initialized; });
        Vestrel::Initialize();
        core = VestrelCore::Instance();
    }
    // Frames until ready, the open call answered or the given number of frames.
    void RunStartUp(int frames = 200) {
        // None of the waits is checked, so tests where start-up must not become ready can use this
        // too. The two frames in the middle let follow-up requests begin, and the last wait covers
        // those.
        FrameUntil([&] { return core->isReady; }, frames);
        FrameUntil([&] { return engine::HttpClient::Current().inFlight() == 0; }, 100);
        Frame(2);
        FrameUntil([&] { return engine::HttpClient::Current().inFlight() == 0; }, 100);
    }
    engine::Json Cache() const { return engine::Json::parse(ReadText(SdkFile("OpenResponseCacheFile.json"))); }
    std::vector<std::string> ReceivedEvents() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < server.requestCount(); ++i)
            if (server.requests()[i].rfind("POST /v2/events", 0) == 0) names.push_back(PayloadOf(i)["eventName"]);
        return names;
    }
    // The extra text lands inside the settings object, right after the boolean, so it must begin
    // with a comma. Anything that belongs beside settings, such as compliance, needs an answer
    // written out in full.
    static std::string OpenAnswer(bool collection, const std::string& extra = "") {
        return std::string(R"({"vestrelId":"srv-1","token":"t1","settings":{"isEventCollectionEnabled":)") +
               (collection ? "true" : "false") + extra + "}}";
    }
};

TEST_F(StartupTest, AnOpenAnswerIsAdoptedAndTheInstallReported) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer(true)));
    Boot(true);
    RunStartUp();
    EXPECT_TRUE(core->isReady);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(core->appSettings.isEventCollectionEnabled);
    EXPECT_EQ(core->VestrelId(), "srv-1");
    EXPECT_EQ(Cache()["vestrelId"], "srv-1");
    // The answer never mentioned this key, so the cache holds the settings merged with their
    // defaults and not the raw answer.
    EXPECT_EQ(Cache()["settings"]["isRequestLogicEnabled"], true);  // defaults included
    ASSERT_GE(server.requestCount(), 3u);
    EXPECT_EQ(server.requests()[0].rfind("POST /v2/user/open", 0), 0u);
    // The request body is JSON whose data field is again JSON as text, hence the two parses.
    auto open = engine::Json::parse(engine::Json::parse(Body(0))["data"].get<std::string>());
    EXPECT_EQ(open["token"], "");
    EXPECT_EQ(ReceivedEvents(), (std::vector<std::string>{"session_start", "app_open"}));
    // PayloadOf counts all requests: 0 is the open call, 1 is session_start and 2 is app_open.
    auto appOpen = PayloadOf(2);
    EXPECT_EQ(appOpen["activityKind"], "install");
    auto values = engine::Json::parse(appOpen["parameters"]["values"].get<std::string>());
    std::vector<std::string> keys;
    for (auto& [key, value] : values.items()) keys.push_back(key);
    // The expected keys are not in alphabetical order, so this also checks that they keep the
    // order in which they were added.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"use_client_id_for_backend", "client_id", "real_duration", "game_duration",
                                        "real_time_since_startup", "is_first_open", "first_install_time"}));
    EXPECT_EQ(values["is_first_open"], true);
    EXPECT_EQ(values["client_id"], core->ClientId());

    // A second run reports app_open as a plain event and sends the cached token.
    EndRun();
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer(true)));
    // Counted after EndRun, so that what the quit itself sends is left out and before is the index
    // of the new run's open call.
    size_t before = server.requestCount();
    Boot(false);
    RunStartUp();
    auto reopen = engine::Json::parse(engine::Json::parse(Body(before))["data"].get<std::string>());
    EXPECT_EQ(reopen["token"], "t1");
    EXPECT_EQ(PayloadOf(before + 2)["activityKind"], "event");
}

// Without a usable answer start-up still becomes ready, with event collection off and the client
// id standing in for the server's.
TEST_F(StartupTest, FailedOrEmptyAnswersLeaveTheDefaults) {
    struct Row {
        const char* name;
        std::function<void(StartupTest&)> arrange;
    } rows[] = {
        {"204 without cache", [](StartupTest& t) { t.server.Push(LoopbackHttpServer::Status(204)); }},
        {"500", [](StartupTest& t) { t.server.Push(LoopbackHttpServer::Status(500)); }},
        {"down", [](StartupTest& t) { t.server.Down(); }},
    };
    for (auto& row : rows) {
        // The previous pass left a cache file behind. Were it kept, an empty answer could be
        // filled from it and the defaults would not be tested.
        std::filesystem::remove(SdkFile("OpenResponseCacheFile.json"));
        row.arrange(*this);
        Boot(true);
        RunStartUp();
        EXPECT_TRUE(core->isReady) << row.name;
        EXPECT_EQ(initialized, 1) << row.name;
        EXPECT_FALSE(core->appSettings.isEventCollectionEnabled) << row.name;
        EXPECT_EQ(core->VestrelId(), core->ClientId()) << row.name;
        EXPECT_TRUE(core->useClientIdForBackend()) << row.name;
        EXPECT_EQ(Cache()["vestrelId"], "") << row.name;
        EXPECT_EQ(Cache()["settings"]["isEventCollectionEnabled"], false) << row.name;
    }
}

TEST_F(StartupTest, NoContentTakesTheCachedAnswer) {
    // Written before Boot, so the new run finds it. Its token goes out with the open call, and its
    // id and settings take effect when the answer has no content.
    WriteText(SdkFile("OpenResponseCacheFile.json"),
              R"({"vestrelId":"cached-1","token":"tok","settings":{"isEventCollectionEnabled":true}})");
    server.Push(LoopbackHttpServer::Status(204));
    Boot(false);
    RunStartUp();
    EXPECT_TRUE(core->isReady);
    EXPECT_EQ(core->VestrelId(), "cached-1");
    EXPECT_TRUE(core->appSettings.isEventCollectionEnabled);
    EXPECT_EQ(Cache()["vestrelId"], "cached-1");
    auto open = engine::Json::parse(engine::Json::parse(Body(0))["data"].get<std::string>());
    EXPECT_EQ(open["token"], "tok");
    EXPECT_EQ(ReceivedEvents(), (std::vector<std::string>{"session_start", "app_open"}));
}

TEST_F(StartupTest, OfflineStartUpWaitsForTheNetwork) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer(true)));
    Boot(false);
    auto& reach = engine::PlatformSystem::Current().reachability();
    // Set after Boot, since the platform belongs to the new engine, and before the first frame, so
    // start-up never sees a network.
    reach.SetInternetReachability(engine::NetworkReachability::NotReachable);
    RunStartUp(100);
    EXPECT_FALSE(core->isReady);
    EXPECT_EQ(desktop->dialogs().Count("showNetworkOfflineView"), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Initialize is not called again: the return of the network alone must carry start-up on to
    // ready.
    reach.SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    RunStartUp();
    EXPECT_TRUE(core->isReady);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(ReadText(SdkFile("OfflineSession.dat")), "");  // reported as the previous offline session
}

TEST_F(StartupTest, ALateAnswerSetsTheServerIdInMemoryOnly) {
    server.Push(LoopbackHttpServer::Held(200, OpenAnswer(true)));
    Boot(true);
    // 5.2 seconds at 60 frames a second is about 312 frames, enough for start-up to give up on the
    // held answer and go on with the defaults.
    Frame(int(5.2f / kFrame));
    Frame(3);
    EXPECT_TRUE(core->isReady);
    EXPECT_FALSE(core->appSettings.isEventCollectionEnabled);
    std::string clientId = core->ClientId();
    EXPECT_EQ(core->VestrelId(), clientId);
    server.Release();
    FrameUntil([&] { return core->isOpenRequestSuccess; });
    EXPECT_EQ(core->VestrelId(), "srv-1");
    // The late id changes only what the running core reports. Both files keep what start-up wrote
    // when it gave up, so the cached id is still empty and the id file still holds the client id.
    EXPECT_EQ(Cache()["vestrelId"], "");
    EXPECT_EQ(engine::Json::parse(ReadText(SdkFile("VestrelId.json")))["vestrelId"], clientId);
}

// Only a hard update or a block marked as required stops start-up. The soft and optional rows
// differ from those in that one value and must reach ready.
TEST_F(StartupTest, AHardUpdateOrARequiredBlockStopsStartUp) {
    struct Row {
        const char* name;
        std::string answer;
        bool ready;
        const char* dialog;
    } rows[] = {
        {"hard update", OpenAnswer(true, R"(,"appUpdate":{"updateType":"Hard","appVersion":"9.0.0","title":"New"})"),
         false, "showForceUpdate"},
        {"soft update", OpenAnswer(true, R"(,"appUpdate":{"updateType":"Soft","appVersion":"9.0.0"})"), true, nullptr},
        {"blocked required",
         R"({"settings":{"isEventCollectionEnabled":true},"compliance":{"blocked":{"isRequired":true,"title":"B"},)"
         R"("tos":{"isRequired":false,"title":"T"}}})",
         false, "showPopupView"},
        {"blocked optional",
         R"({"settings":{"isEventCollectionEnabled":true},"compliance":{"blocked":{"isRequired":false,"title":"B"}}})",
         true, nullptr},
    };
    for (auto& row : rows) {
        EndRun();
        server.Push(LoopbackHttpServer::Status(200, row.answer));
        Boot(false);
        RunStartUp(150);
        EXPECT_EQ(core->isReady, row.ready) << row.name;
        EXPECT_EQ(initialized, row.ready ? 1 : 0) << row.name;
        if (row.dialog) {
            ASSERT_EQ(desktop->dialogs().Count(row.dialog), 1u) << row.name;
        }
        if (std::string(row.name) == "hard update") {
            auto texts = desktop->dialogs().Last("showForceUpdate")->parameters["texts"];
            // The title comes from the answer. The answer gives no message, so a default text
            // takes its place.
            EXPECT_EQ(texts, engine::Json({"New", "Please update your app from the store."}));
            // Queued (the late frame never sends for a stopped core).
            bool seen = false;
            for (const auto& payload : Queued())
                if (payload["eventName"] == "force_update_seen") {
                    // The version reported is that of the running app, not the 9.0.0 the answer
                    // asks for.
                    seen = true;
                    EXPECT_EQ(engine::Json::parse(payload["parameters"]["values"].get<std::string>())["app_version"],
                              "1.2.3");
                }
            EXPECT_TRUE(seen);
        }
        if (std::string(row.name) == "blocked required") {
            // The answer also has terms titled T, but they are not required, so the view shows the
            // block's title B. Parts the answer leaves out are empty strings.
            EXPECT_EQ(desktop->dialogs().Last("showPopupView")->parameters["texts"],
                      engine::Json({"CONTENT", "B", "", "", "", "", "", "", "", ""}));
        }
        // The answer in force is cached before the stop.
        EXPECT_EQ(Cache()["settings"]["isEventCollectionEnabled"], true) << row.name;
    }
}

TEST_F(StartupTest, ASecondInitializeOnlyWarns) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer(true)));
    Boot(false);
    // Called before any frame has run, so the guard must already hold while start-up is still
    // under way, not only once it is ready.
    Vestrel::Initialize();
    EXPECT_EQ(log.Count("Vestrel native plugin is already initialized."), 1);
    RunStartUp();
    EXPECT_EQ(server.requests()[0].rfind("POST /v2/user/open", 0), 0u);
    size_t opens = 0;
    // Each comparison adds 1 or 0, so the sum is the number of open calls, and the second
    // Initialize must not add one.
    for (const auto& raw : server.requests()) opens += raw.rfind("POST /v2/user/open", 0) == 0;
    EXPECT_EQ(opens, 1u);
}

TEST_F(StartupTest, VestrelIdBeforeReadyWarnsAndAnswersWhatIsStored) {
    Boot(false);
    log.Clear();
    // No frame has run yet, so this id comes from the stored file. After the first-run Boot below
    // there is no file and the answer is empty.
    EXPECT_EQ(Vestrel::VestrelId(), "v-1");
    EXPECT_TRUE(
        log.Contains("[VestrelSDK] Vestrel is not ready yet!\nYou should listen `VestrelCallbacks.OnSDKInitialized` "
                     "event before using VestrelSDK"));
    Boot(true);
    EXPECT_EQ(Vestrel::VestrelId(), "");
}

TEST_F(StartupTest, HealthIsCheckedAfterASecondThenEveryFiveMinutes) {
    server.SetDefault(LoopbackHttpServer::Status(204));
    Boot(false);
    auto healthCount = [&] {
        size_t n = 0;
        for (const auto& raw : server.requests()) n += raw.rfind("GET /v2/user/health", 0) == 0;
        return n;
    };
    RunStartUp();
    Frame(int(0.5f / kFrame));
    // The first check is due about a second after start-up, and some of that time has already
    // passed in RunStartUp, so half a second and up to 50 frames are enough.
    FrameUntil([&] { return healthCount() == 1; }, 50);
    EXPECT_EQ(healthCount(), 1u);
    // 295 seconds stay short of the 300 second interval. The 6 seconds after that make 301 and
    // bring the second check.
    Frame(int(295 / kFrame));
    EXPECT_EQ(healthCount(), 1u);
    Frame(int(6 / kFrame));
    FrameUntil([&] { return healthCount() == 2; }, 50);
    EXPECT_EQ(healthCount(), 2u);
}

}  // namespace

/*
 * Covers the life of the core object and the state around it: creation on first use, survival of
 * scene changes, removal of duplicates, and the end at shutdown. KeptSingleton creates the core,
 * which applies the settings, starts the bridge and serves the ids kept in a file. NewEngine()
 * stands for a restart of the app: objects and in-memory state go, the files stay. Settings that
 * creation reads must therefore be changed before the first Instance() call, and core pointers
 * have to be fetched again after a restart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/Ulid.h"
#include "sdk/core/VestrelCore.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/state/VestrelSettings.h"
#include "tests/sdk/SdkFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::LogLevel;

namespace {

using CoreTest = SdkTest;

// Loading scene B would remove an ordinary object of scene A. The frame after the load gives the
// scene change time to finish before the same pointer is expected again.
TEST_F(CoreTest, InstanceMakesAKeptObjectNamedVestrel) {
    engine->scenes().registry().Register("A", [](engine::Scene) {});
    engine->scenes().registry().Register("B", [](engine::Scene) {});
    engine::SceneManager::LoadScene("A");
    VestrelCore* core = KeptSingleton<VestrelCore>::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->gameObject()->name(), "Vestrel");
    EXPECT_EQ(KeptSingleton<VestrelCore>::Instance(), core);
    engine::SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(KeptSingleton<VestrelCore>::Instance(), core);
    EXPECT_EQ(engine::GameObject::Find("Vestrel"), core->gameObject());
}

// The second core notices the first one, logs a message and has its own object destroyed, while
// the first stays in charge. The count is taken after a frame because the removal is not expected
// at once.
TEST_F(CoreTest, ASecondCoreDestroysItsOwnObject) {
    VestrelCore* core = KeptSingleton<VestrelCore>::Instance();
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<VestrelCore>();
    EXPECT_TRUE(log.Contains("Instance of Vestrel::VestrelCore already exists, not creating Vestrel"));
    Frame();
    EXPECT_EQ(KeptSingleton<VestrelCore>::Instance(), core);
    EXPECT_EQ(engine::FindObjectsOfType<VestrelCore>().size(), 1u);
}

// After shutdown Instance() answers null and must not create a replacement, so callers that may
// run during quitting have to check the pointer.
TEST_F(CoreTest, AfterQuitThereIsNoneAndNoneIsMade) {
    KeptSingleton<VestrelCore>::Instance();
    engine->Shutdown();
    EXPECT_EQ(KeptSingleton<VestrelCore>::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<VestrelCore>().empty());
}

TEST_F(CoreTest, CreationAppliesTheLogLevelAndInitialisesTheBridge) {
    // Set before Instance(), because the core copies the level to the logger while it is being
    // created.
    VestrelSettings::Current().logLevel = VestrelLogLevel::Suppress;
    KeptSingleton<VestrelCore>::Instance();
    EXPECT_EQ(VestrelLogger::Level(), VestrelLogLevel::Suppress);
    auto& calls = engine::PlatformSystem::Current().bridge().calls();
    // Exactly one static call shows that creation asks for a controller once, even though none is
    // registered here.
    ASSERT_EQ(calls.Count("CallStatic"), 1u);
    EXPECT_EQ(calls.Last("CallStatic")->parameters["method"], "create");
}

// Checks the values loaded from the fixture's settings, then makes a native request and searches
// both the log and the recorded bridge parameters for the secret.
TEST_F(CoreTest, SettingsTakeTheAccountKeysAndKeepTheSecretOutOfLogsAndCalls) {
    auto& settings = VestrelSettings::Current();
    EXPECT_EQ(settings.appId, "app-1");
    EXPECT_EQ(settings.appSecret, kSecret);
    EXPECT_EQ(settings.baseAddress, "https://api.example.com/v2");
    EXPECT_TRUE(settings.isConsentFlowActive);
    EXPECT_EQ(settings.openTimeout, 5.0f);
    EXPECT_EQ(settings.logLevel, VestrelLogLevel::Debug);
    EXPECT_EQ(settings.apiEnvironment, VestrelAPIType::Dev);
    EXPECT_FALSE(settings.isDebugActive);
    EXPECT_EQ(settings.throttleDelay, 1.0f);
    EXPECT_FALSE(settings.useExplicitApiUrl);
    EXPECT_EQ(log.Count("Error getting Settings in InitSettings: "), 1);
    auto* core = KeptSingleton<VestrelCore>::Instance();
    core->plugin().NativeRequest("POST", "https://api.example.com/v2/events", "{}", settings.appId, "sig", 1);
    EXPECT_FALSE(SecretLogged());
    // Without at least one recorded call the loop below would pass without having looked at
    // anything.
    EXPECT_EQ(engine::PlatformSystem::Current().bridge().calls().all().size() > 0, true);
    for (const auto& call : engine::PlatformSystem::Current().bridge().calls().all())
        EXPECT_EQ(call.parameters.dump().find(kSecret), std::string::npos);
}

// A ULID is 26 characters long and carries its creation time in milliseconds at the front, so
// decoding the id must give back the clock value set here. The file is compared as exact text,
// which also fixes the order of its two fields. The second run then finds the file, keeps the id
// and no longer counts as a first open.
TEST_F(CoreTest, FirstRunMakesAClientIdAndTheFile) {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::milliseconds(1700000000000)));
    auto* core = KeptSingleton<VestrelCore>::Instance();
    std::string id = core->ClientId();
    EXPECT_EQ(id.size(), 26u);
    EXPECT_EQ(engine::Ulid::DecodeTime(id), 1700000000000);
    EXPECT_TRUE(core->isFirstOpen);
    EXPECT_EQ(ReadText(SdkFile("VestrelId.json")), R"({"vestrelId":"","clientId":")" + id + R"("})");
    EXPECT_EQ(core->VestrelId(), "");                  // not ready, empty record
    const uint32_t firstCore = core->GetInstanceID();  // the address may be reused once it is freed

    NewEngine();
    auto* second = KeptSingleton<VestrelCore>::Instance();
    EXPECT_NE(second->GetInstanceID(), firstCore);
    EXPECT_EQ(second->ClientId(), id);
    EXPECT_FALSE(second->isFirstOpen);
}

TEST_F(CoreTest, DeletedOrCorruptIdFileGivesANewFirstOpen) {
    std::string first = KeptSingleton<VestrelCore>::Instance()->ClientId();
    // An empty entry means the file is deleted and nothing is written in its place; the other
    // entry is written as broken JSON. Both end in a new id and a first open.
    for (const char* corrupt : {"", "{oops"}) {
        std::filesystem::remove(SdkFile("VestrelId.json"));
        if (*corrupt) WriteText(SdkFile("VestrelId.json"), corrupt);
        NewEngine();
        log.Clear();
        auto* core = KeptSingleton<VestrelCore>::Instance();
        std::string id = core->ClientId();
        EXPECT_NE(id, first);
        EXPECT_TRUE(core->isFirstOpen);
        if (*corrupt) {
            EXPECT_EQ(log.Count("VestrelId.json is refused", LogLevel::Error), 1);
            // The refused content is kept under a second name, so it can still be examined after a
            // fresh file takes its place.
            EXPECT_EQ(ReadText(SdkFile("VestrelId.json.corrupt")), corrupt);
        } else {
            EXPECT_TRUE(log.Contains("Could not find file"));
        }
        // The next round is compared with the newest id, not with the one from the start.
        first = id;
    }
}

// Calling it twice must log once and leave both ids equal in the file. A user id already stored
// there, here "server-7", is used as it stands after a restart.
TEST_F(CoreTest, ClientIdServesAsUserIdOnce) {
    auto* core = KeptSingleton<VestrelCore>::Instance();
    std::string id = core->ClientId();
    core->UseClientIdForVestrelId();
    core->UseClientIdForVestrelId();
    EXPECT_EQ(log.Count("[VestrelSDK] `ClientId` is being used for `VestrelId`"), 1);
    EXPECT_EQ(core->VestrelId(), id);
    EXPECT_EQ(ReadText(SdkFile("VestrelId.json")), R"({"vestrelId":")" + id + R"(","clientId":")" + id + R"("})");

    WriteText(SdkFile("VestrelId.json"), R"({"vestrelId":"server-7","clientId":"c"})");
    NewEngine();
    EXPECT_EQ(KeptSingleton<VestrelCore>::Instance()->VestrelId(), "server-7");
}

// Fills callbacks, log level, session and core in one engine, then expects defaults in the next,
// since tests sharing a process would otherwise influence each other.
TEST_F(CoreTest, NothingOfOneEngineReachesTheNext) {
    VestrelCallbacks::Add(CallbackType::OnSDKInitialized, [](const CallbackArgument&) {});
    VestrelLogger::SetLevel(VestrelLogLevel::Suppress);
    int64_t session = SessionUtils::Instance().SessionId();
    SessionUtils::Instance().StartSession();
    auto* core = KeptSingleton<VestrelCore>::Instance();
    (void)core;
    engine::Clock::Advance(std::chrono::seconds(5));
    NewEngine();
    EXPECT_FALSE(VestrelCallbacks::CanInvokeEvent(CallbackType::OnSDKInitialized));
    EXPECT_EQ(VestrelLogger::Level(), VestrelLogLevel::Debug);
    EXPECT_FALSE(SessionUtils::Instance().isSessionActive());
    // Checked before SessionId() is called below, which answers with a non-zero id even though
    // none is stored at this point.
    EXPECT_FALSE(SdkState::Current().sessionId.has_value());
    EXPECT_TRUE(engine::FindObjectsOfType<VestrelCore>().empty());
    EXPECT_NE(SessionUtils::Instance().SessionId(), 0);
    (void)session;
}

// Messages sent from another thread must wait for the next frame, so that handlers run on the
// engine's thread. Joining the sender first ensures that all seven messages are waiting when the
// log is checked.
TEST_F(CoreTest, NativeMessagesReachTheHandlerTable) {
    KeptSingleton<VestrelCore>::Instance();
    std::thread sender([] {
        for (const char* handler : {"OnSetConsentResult", "OnSendUIConsentStatus", "OnUserConsentAction",
                                    "OnFailedRequest", "OnInstallReferrer"})
            engine::NativeMessages::Send("Vestrel", handler, "x");
        // Two ways to miss: a known object without such a handler, and a name no object has. Each
        // gives one log line naming both parts.
        engine::NativeMessages::Send("Vestrel", "OnNothing", "x");
        engine::NativeMessages::Send("Elsewhere", "OnFailedRequest", "x");
    });
    sender.join();
    EXPECT_FALSE(log.Contains("SetConsentResult called with x"));
    Frame();
    EXPECT_TRUE(log.Contains("SetConsentResult called with x"));
    EXPECT_TRUE(log.Contains("OnSendUIConsentStatus called with x"));
    EXPECT_EQ(log.Count("Native message not delivered"), 2);
    EXPECT_TRUE(log.Contains("\"Vestrel\" with a handler \"OnNothing\""));
    EXPECT_TRUE(log.Contains("\"Elsewhere\" with a handler \"OnFailedRequest\""));
}

}  // namespace

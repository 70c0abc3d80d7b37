/*
 * Drives a FirebaseManager through scripted platform services and judges it by the log, the
 * readiness event, the splash report and the configuration that results. The usual order is to
 * script the remote answers, create the manager, then step frames, because the start-up sequence
 * spreads over several frames. The fixture attaches its listener to the readiness event before a
 * manager exists, so the event cannot come too early to be counted. Listener and splash write to
 * one shared journal, which shows which of them came first.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RemoteConfigTestSupport.h"
#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RemoteConfigService.h"
#include "game/state/remote/FirebaseManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"

namespace game_state_testing {
namespace {

using Game::Scripts::Managers::FirebaseManager;
using remote_config_testing::CountingSplash;
using RemoteConfigs::RemoteConfig;
using RemoteConfigs::RemoteConfigData;

const char* kChefCapacity = R"({"lvl_1":{"cost":7,"value":99}})";

class FirebaseManagerTest : public WalletTest {
protected:
    // The readiness listener and the splash both append here, so a single vector shows their
    // relative order.
    std::vector<std::string> order;
    engine::LogCapture log;
    CountingSplash* readySplash = nullptr;
    FirebaseManager* manager = nullptr;
    int readyEvents = 0;
    // Sampled inside the readiness listener, not after the frames, so it shows what the wallet
    // held at the moment of the event.
    float capacityWhenReady = 0;

    // The wallet has to exist first, because the readiness listener reads the chef's record
    // through ChefCapacityValue without a null check.
    void SetUp() override {
        MakeWallet();
        readySplash = engine::GameObject::Create("FirebaseSplash")->AddComponent<CountingSplash>();
        readySplash->journal = &order;
        FirebaseManager::OnRemoteConfigReady().Attach([this] {
            ++readyEvents;
            order.push_back("ready");
            capacityWhenReady = ChefCapacityValue();
        });
    }

    engine::PlatformSystem& platform() { return engine::PlatformSystem::Current(); }
    // Returns a reference into whichever engine is current at the call, so changes take effect in
    // that engine's services. The outcome table depends on this, since it makes a new engine for
    // each row.
    engine::RemoteConfigSettings& script() { return platform().remoteConfig().settings(); }

    FirebaseManager* MakeManager(std::string defaults = "{}") {
        engine::GameObject* go = engine::GameObject::Create("FirebaseManager");
        // The object stays inactive until the splash link and the defaults text are set.
        // Activating it earlier would start the manager with neither.
        go->SetActive(false);
        manager = go->AddComponent<FirebaseManager>();
        manager->splash = readySplash;
        manager->defaultsRawJson = std::move(defaults);
        go->SetActive(true);
        return manager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
    float ChefCapacityValue() {
        // Nothing on this path is checked: it needs a wallet whose chef has a CollectCapacity
        // table with a first entry. With kChefCapacity merged in, that entry reads 99.
        auto record = IdleInventory::GetCharacterData(catalogue.chef);
        return record->upgrades.Find("CollectCapacity")->upgrades[0]->value;
    }
    // The lines holding the texts, each after the one before.
    ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& texts) {
        // One pass over the log, where an entry can satisfy at most one text. "Firebase
        // Initialize" is also part of "Firebase Initialize Start", yet expecting both still takes
        // two log lines, because the index moves on by one per entry. Unrelated lines in between
        // are ignored.
        size_t next = 0;
        for (const auto& entry : log.entries())
            if (next < texts.size() && entry.message.find(texts[next]) != std::string::npos) ++next;
        // An empty list succeeds at once. Past this point `next` is a valid index, so the failure
        // message can name the first text that found no match.
        if (next == texts.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing or out of order: \"" << texts[next] << "\"";
    }
};

TEST_F(FirebaseManagerTest, ASuccessfulFetchAppliesMergesAndThenAnnouncesOnce) {
    RemoteConfigs::RemoteConfigSeams::Current()->sdkUserId = [] { return std::string("vestrel-42"); };
    script().remoteValues = {{"rwPizzaAmount", "55"}, {"character_chef_capacity", kChefCapacity}};
    // The three defaults cover two cases: 41 is overridden by the fetched 55, while 11 and false
    // have no remote counterpart and must come through unchanged.
    MakeManager(R"({"rwPizzaAmount": 41, "rwPizzaValue": 11, "noInternetPopup": false})");
    Frames(8);

    EXPECT_TRUE(
        LoggedInOrder({"Firebase Awaking", "Firebase Initialize Start", "Firebase Initialize", "Fetching data...",
                       "Fetch completed successfully!", "Remote last fetch time ", "Remote Config Data Setting!",
                       "Is remote config excluded False.", "Remote configs initialized.", "Remote Config Data Ready"}));
    EXPECT_EQ(log.Count("Remote configs initialized."), 1);
    const RemoteConfig& configs = RemoteConfigData::Configs();
    EXPECT_EQ(configs.rwPizzaAmount, 55);  // the fetched value over the default
    EXPECT_EQ(configs.rwPizzaValue, 11);   // the defaults file, as text through the service
    EXPECT_FALSE(configs.noInternetPopup);
    // The manager's own copy still has isReady false, so the flag is set by hand before the two
    // records are compared as a whole.
    RemoteConfig kept = manager->remoteConfigs();
    kept.isReady = true;  // copied just before readiness
    EXPECT_EQ(kept, configs);
    EXPECT_EQ(capacityWhenReady, 99.0f);  // the wallet merged before readiness
    // The event comes before the splash report, so listeners have finished by the time the splash
    // counts readiness.
    EXPECT_EQ(order, (std::vector<std::string>{"ready", "report"}));
    EXPECT_EQ(platform().analytics().userId(), "vestrel-42");
    EXPECT_TRUE(platform().analytics().collectionEnabled());
    // The raw text is dropped once it has been used, so it can't be read from this field after
    // start-up.
    EXPECT_TRUE(manager->defaultsRawJson.empty());
    auto fetch = platform().remoteConfig().calls().Last("Fetch");
    ASSERT_TRUE(fetch.has_value());
    // An age of zero asks the service for fresh values instead of accepting cached ones.
    EXPECT_EQ(fetch->parameters.at("cacheAgeSeconds"), 0);
    EXPECT_TRUE(RemoteConfigData::isReady());
}

TEST_F(FirebaseManagerTest, NoAnswerRunsInsideTheCallThatAskedForIt) {
    MakeManager();
    // The number is the frame in which a text was first seen, with -1 for not yet. Adding a stage
    // means inserting its text at the place where it is expected.
    std::vector<std::pair<std::string, int>> firstFrame = {{"Firebase Awaking", -1},
                                                           {"Firebase Initialize Start", -1},
                                                           {"Fetch completed successfully!", -1},
                                                           {"Remote last fetch time ", -1}};
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        // Bound by reference so that the frame is written back into the table. The test on `seen`
        // keeps the first sighting and ignores later ones.
        for (auto& [text, seen] : firstFrame)
            if (seen < 0 && log.Contains(text)) seen = frame;
    }
    // Strictly greater, so two stages logged in the same frame fail. A later stage that never
    // appears keeps its -1 and fails against its predecessor too.
    for (size_t i = 1; i < firstFrame.size(); ++i)
        EXPECT_GT(firstFrame[i].second, firstFrame[i - 1].second) << firstFrame[i].first;
}

TEST_F(FirebaseManagerTest, EveryOutcomeEndsWithOneEventAndOneReport) {
    struct Row {
        engine::DependencyStatus dependencies;
        engine::TaskState task;
        engine::FetchOutcome outcome;
        // Expected log texts in order. The first one also names the row in failure messages, so it
        // should differ enough to tell rows apart.
        std::vector<std::string> lines;
        // Whether the scripted 55 reaches the configuration; otherwise the built-in 40 stays.
        bool initializes;
    };
    using engine::DependencyStatus;
    using engine::FetchOutcome;
    using engine::TaskState;
    // The last row shows that the fetch outcome, not the task state, decides whether values are
    // applied: a cancelled task with a Success outcome still initializes. The first row shows that
    // missing dependencies override both, since its task and outcome are good and nothing is
    // applied.
    const Row rows[] = {
        {DependencyStatus::UnavailableMissing,
         TaskState::Completed,
         FetchOutcome::Success,
         {"Firebase Could not resolve all Firebase dependencies: UnavailableMissing", "Remote Config Data Ready"},
         false},
        {DependencyStatus::Available,
         TaskState::Cancelled,
         FetchOutcome::Failure,
         {"Fetch canceled.", "Fetch failed for unknown reason", "Remote Config Data Ready"},
         false},
        {DependencyStatus::Available,
         TaskState::Faulted,
         FetchOutcome::Failure,
         {"Fetch encountered an error.", "Fetch failed for unknown reason", "Remote Config Data Ready"},
         false},
        {DependencyStatus::Available,
         TaskState::Completed,
         FetchOutcome::Throttled,
         {"Fetch completed successfully!", "Fetch throttled until 20", "Remote Config Data Ready"},
         false},
        {DependencyStatus::Available,
         TaskState::Completed,
         FetchOutcome::Pending,
         {"Latest Fetch call still pending.", "Remote Config Data Ready"},
         false},
        {DependencyStatus::Available,
         TaskState::Cancelled,
         FetchOutcome::Success,
         {"Fetch canceled.", "Remote Config Data Setting!", "Remote Config Data Ready"},
         true},
    };
    for (const Row& row : rows) {
        // A new engine per row keeps readiness from carrying over. The listener, splash and script
        // have to be set up after it, so that they belong to this engine and not to the fixture's.
        engine::Engine fresh{engine::EngineSettings{folder.path().string()}};
        int events = 0;
        FirebaseManager::OnRemoteConfigReady().Attach([&events] { ++events; });
        auto* splashHere = engine::GameObject::Create("Splash")->AddComponent<CountingSplash>();
        script().dependencyStatus = row.dependencies;
        script().fetchTaskState = row.task;
        script().fetchOutcome = row.outcome;
        script().remoteValues = {{"rwPizzaAmount", "55"}};
        // The capture is shared by the rows, so without clearing it a line from an earlier row
        // could satisfy this one.
        log.Clear();
        engine::GameObject* go = engine::GameObject::Create("FirebaseManager");
        go->SetActive(false);
        go->AddComponent<FirebaseManager>()->splash = splashHere;
        go->SetActive(true);
        // Steps the row's own engine; the fixture's Frames would step the other one.
        for (int i = 0; i < 10; ++i) fresh.Step(1 / 60.f);

        const std::string name = row.lines.front();
        EXPECT_TRUE(LoggedInOrder(row.lines)) << name;
        EXPECT_EQ(events, 1) << name;
        EXPECT_EQ(splashHere->reports, 1) << name;
        EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, row.initializes ? 55 : 40) << name;
        // A second attempt to become ready logs this text, so a count of zero means readiness was
        // reached once.
        EXPECT_EQ(log.Count("Remote config already true."), 0) << name;
    }
}

TEST_F(FirebaseManagerTest, AFetchAfterReadinessReplacesValuesButAnnouncesNothing) {
    script().remoteValues = {{"rwPizzaAmount", "55"}};
    MakeManager();
    Frames(8);
    ASSERT_EQ(readyEvents, 1);
    script().remoteValues = {{"rwPizzaAmount", "66"}};
    // Called directly after start-up, this goes through fetch and apply again. The value changes
    // from 55 to 66, but the repeated readiness ends in a log line, with no second event or splash
    // report.
    manager->FetchFireBase();
    Frames(8);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 66);
    EXPECT_EQ(log.Count("Remote config already true."), 1);
    EXPECT_EQ(log.Count("Remote Config Data Ready"), 1);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(readySplash->reports, 1);
    EXPECT_EQ(platform().remoteConfig().calls().Count("Fetch"), 2u);
}

TEST_F(FirebaseManagerTest, ADefaultsFileThatIsNotJsonLeavesTheServiceWithoutDefaults) {
    script().remoteValues = {{"rwPizzaAmount", "55"}};
    MakeManager("{ not json");
    Frames(8);
    EXPECT_EQ(log.Count("defaults file", engine::LogLevel::Error), 1);
    EXPECT_TRUE(manager->defaults().empty());
    // The single value is the fetched one, so nothing from the broken text reached the service,
    // and the fetch went on regardless.
    EXPECT_EQ(platform().remoteConfig().allValues().size(), 1u);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 55);
    EXPECT_EQ(readyEvents, 1);
}

TEST_F(FirebaseManagerTest, ADroppedSetStillAnnouncesReadiness) {
    // One value that can't be read drops the whole set: the valid 55 is not applied either and the
    // built-in 40 stays. Readiness still has to come, or the splash would wait for it.
    script().remoteValues = {{"rwPizzaAmount", "55"}, {"courierTaskDuration", "abc"}};
    MakeManager();
    Frames(8);
    EXPECT_EQ(RemoteConfigData::Configs().rwPizzaAmount, 40);
    EXPECT_EQ(log.Count("Remote configs initialized."), 0);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(readySplash->reports, 1);
}

TEST_F(FirebaseManagerTest, AMissingSplashLinkIsLoggedAndTheEventStillComes) {
    // Clearing the link after activation is early enough, because the report is made in a later
    // frame.
    MakeManager()->splash = nullptr;
    Frames(8);
    EXPECT_EQ(log.Count("FirebaseManager: no splash readiness counter", engine::LogLevel::Error), 1);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(readySplash->reports, 0);
}

std::filesystem::path ContentDefaultsFile() {
    return std::filesystem::path(ZS_SOURCE_DIR) / "content" / "RemoteConfigDefaults.json";
}

TEST_F(FirebaseManagerTest, TheContentDefaultsFileHoldsTheBuiltInRecord) {
    std::ifstream file(ContentDefaultsFile());
    ASSERT_TRUE(file) << ContentDefaultsFile();
    std::stringstream text;
    text << file.rdbuf();
    // Compared as parsed JSON, so spacing in the file doesn't matter, while a missing key, an
    // extra key or a changed value fails.
    EXPECT_EQ(engine::Json::parse(text.str()), RemoteConfig{}.ToJson()) << "regenerate it from RemoteConfig::ToJson";

    MakeManager(text.str());
    Frames(8);
    RemoteConfig expected;
    // The flag is set by the run itself, so it is the one difference expected from a freshly built
    // record.
    expected.isReady = true;
    EXPECT_EQ(log.Count("Remote configs initialized."), 1);
    EXPECT_EQ(RemoteConfigData::Configs(), expected);
}

TEST_F(FirebaseManagerTest, TheTokenGoesToAttributionAndMessagesAreLogged) {
    MakeManager();
    // Start-up has to finish before the token and the message are delivered, so that the manager
    // is listening for them.
    Frames(8);
    platform().messaging().DeliverToken("token-secret-9");
    engine::RemoteMessage message;
    message.from = "sender-7";
    platform().messaging().DeliverMessage(message);
    Frames(2);
    EXPECT_EQ(log.Count("Received Registration Token"), 1);
    // The token must reach attribution but stay out of the log, which records just the fact that
    // one arrived.
    EXPECT_EQ(log.Count("token-secret-9"), 0);
    EXPECT_EQ(platform().attribution().pushToken(), "token-secret-9");
    EXPECT_EQ(log.Count("Received a new message from: sender-7"), 1);
}

TEST_F(FirebaseManagerTest, UserIdsWaitForTheServiceAndEmptyOnesAreNeverSet) {
    MakeManager();
    // The service isn't ready yet, so the id is held back and analytics still has an empty one.
    // After readiness it is set once, and the empty id that readiness brings neither replaces it
    // nor causes a second call.
    manager->UpdateUserId("early");
    EXPECT_EQ(platform().analytics().userId(), "");
    Frames(8);  // no SDK registered: readiness brings an empty id
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(platform().analytics().userId(), "early");
    EXPECT_EQ(platform().analytics().calls().Count("SetUserId"), 1u);
}

}  // namespace
}  // namespace game_state_testing

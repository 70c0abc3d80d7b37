#pragma once
// One run of the real content over a data folder, headless, frame by frame, with the maker SDK
// as content wires it, talking to a loopback back-end that the test scripts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/FirstLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/saved/PersistManager.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/files/FileUtils.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

namespace content_testing {

using Game::Scripts::Managers::Level;
using Game::Scripts::Managers::LevelManager;
using Game::Scripts::Managers::VestrelSdkSeam;

constexpr float kFrame = 1.0f / 60.0f;

inline bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A finger's tap on the centre of an interface rectangle as the screen shows it, through the input
// device: down, one frame (`step`), up, another frame. False when the rectangle is not on screen.
inline bool TapRect(engine::InputDevice& device, const engine::RectTransform& rect, const std::function<void()>& step,
                    int64_t finger = 2) {
    engine::Vector2 corners[4];
    if (!engine::RectTransformUtility::ScreenCorners(rect, corners)) return false;
    const engine::Vector2 at = (corners[0] + corners[2]) * 0.5f;
    device.TouchDown(finger, at);
    step();
    device.TouchUp(finger, at);
    step();
    return true;
}

// The back-end's answer to the open call; `extra` goes into its settings.
inline std::string OpenAnswer(const std::string& extra = "") {
    return R"({"vestrelId":"srv-1","token":"t1","settings":{"isEventCollectionEnabled":true)" + extra + "}}";
}
inline std::string HardUpdate() {
    return OpenAnswer(R"(,"appUpdate":{"updateType":"Hard","appVersion":"9.0.0","title":"New"})");
}

// The account keys and device facts of a test install, pointing the SDK at the server.
inline void WriteInstall(const engine::testing::TempFolder& folder, const engine::testing::LoopbackHttpServer& server) {
    WriteText(folder.path() / "account.json",
              R"({"vestrel": {"appId": "app-1", "appSecret": "s3cr3t", "baseAddress": ")" + server.url("/v2") +
                  R"("}, "attribution": {"appToken": "abcdefabcdef"}})");
    WriteText(folder.path() / "platform.json",
              R"({"app": {"version": "1.2.3"}, "remoteConfig": {"remoteValues": {"app_version_group": "{}"}}})");
}

// The rewarded unit of an answering install's mediation stand-in.
inline constexpr const char* kRewardedAdUnit = "0123456789abcdef";

// An install whose mediation stand-in fills and answers a rewarded ad on its own, half a second
// (30 frames) after the show: the account keys, then the phone. `remotes` joins the phone's remote
// values, each entry led by a comma; writing the phone again replaces them.
inline void WriteAnsweringAccount(const engine::testing::TempFolder& folder,
                                  const engine::testing::LoopbackHttpServer& server) {
    WriteText(folder.path() / "account.json",
              R"({"vestrel": {"appId": "app-1", "appSecret": "s3cr3t", "baseAddress": ")" + server.url("/v2") +
                  R"("}, "attribution": {"appToken": "abcdefabcdef"},
                  "mediation": {"sdkKey": "sdkKey-abcdefghijklmnopqrstuvwxyz0123456789",
                                "rewardedAdUnitIds": [")" +
                  std::string(kRewardedAdUnit) + R"("]}})");
}
inline void WriteAnsweringPhone(const engine::testing::TempFolder& folder, const std::string& remotes = "") {
    WriteText(folder.path() / "platform.json",
              R"({"app": {"version": "1.2.3"}, "rewardedAds": {"closeDelayFrames": 30},
                  "remoteConfig": {"remoteValues": {"app_version_group": "{}")" +
                  remotes + "}}}");
}
inline void WriteAnsweringInstall(const engine::testing::TempFolder& folder,
                                  const engine::testing::LoopbackHttpServer& server, const std::string& remotes = "") {
    WriteAnsweringAccount(folder, server);
    WriteAnsweringPhone(folder, remotes);
}

// The test phone's remote configuration lists no newer app version, so no update popup covers
// the level (the built-in list offers updates to versions before 1.4.1).
inline constexpr const char* kNoAppUpdates = R"({"remoteConfig": {"remoteValues": {"app_version_group": "{}"}}})";

// One run of the game over a data folder, started as the executable starts it. A folder without
// platform.json gets kNoAppUpdates, unless `writePlatform` is false.
struct Boot {
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    bool gameUiLoaded = false;
    int frames = 0;

    // `beforeScenes` runs on the new engine before the first scene, as the executable registers its
    // desktop stand-ins there. `dataFolder` boots over a copy of the level data; empty is the game's.
    explicit Boot(const engine::testing::TempFolder& folder, const std::function<void()>& beforeScenes = {},
                  bool writePlatform = true, const std::string& dataFolder = {}) {
        if (writePlatform && !std::filesystem::exists(folder.path() / "platform.json"))
            WriteText(folder.path() / "platform.json", kNoAppUpdates);
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        if (beforeScenes) beforeScenes();
        Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine, dataFolder);
        engine::SceneManager::sceneLoaded().Attach([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.name() == "GameUI") gameUiLoaded = true;
        });
        EXPECT_TRUE(engine::SceneManager::LoadScene(Game::Content::FirstSceneName()).IsValid());
    }
    ~Boot() { engine->Shutdown(); }

    static bool InLevel() {
        engine::Scene active = engine::SceneManager::GetActiveScene();
        LevelManager* manager = LevelManager::Instance();
        Level* level = manager ? manager->CurrentLevel() : nullptr;
        return active.name() == Game::Content::kFirstLevelScene && level && level->gameObject()->scene() == active &&
               !Loaded("Splash") && Loaded("Initialize") && Loaded("GameUI");
    }
    // One frame, after letting the back-end's sockets move (a real-time wait of at most 20 ms).
    void Step() {
        engine::HttpClient::Current().WaitForActivity(20);
        engine->Step(kFrame);
    }
    // Runs frames until the level is in play, at most `limit`.
    bool RunUntilInLevel(int limit) {
        for (; frames < limit; ++frames) {
            if (InLevel()) return true;
            Step();
        }
        return InLevel();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i, ++frames) Step();
    }
};

// A test over a fresh install whose back-end answers the open call, then 204 to everything.
class BootedGame : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;

    BootedGame() {
        WriteInstall(folder, server);
        server.SetDefault(engine::testing::LoopbackHttpServer::Status(204));
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    }

    // Boots into the level and lets its objects start.
    static void Enter(Boot& boot) {
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        boot.Run(3);
    }

    // Marks the save as one that has played the tutorial through.
    static void FinishTutorial() {
        Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(true);
        engine::SaveSystem::Store().Save(Game::Scripts::OnBoarding::kCountKey,
                                         Game::Scripts::OnBoarding::kFinishedCount);
    }

    // A first run over the folder that finishes the tutorial, then does `more`; the next boot is the test's.
    void PlayFirstRun(const std::function<void(Boot&)>& more = {}) {
        {
            Boot first(folder);
            Enter(first);
            FinishTutorial();
            if (more) more(first);
        }
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    }
};

}  // namespace content_testing

// The real content booting headless from a fresh data folder, frame by frame.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/FirstLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/shell/startup/Splash.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::Managers::Level;
using Game::Scripts::Managers::LevelManager;
using Game::Scripts::Managers::VestrelSdkSeam;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

constexpr float kFrame = 1.0f / 60.0f;

bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }

// One run of the game over a data folder.
struct Boot {
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    bool gameUiLoaded = false;
    int frames = 0;

    explicit Boot(const engine::testing::TempFolder& folder, bool withholdSdk = false) {
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        Game::Content::RegisterScenes(*engine);
        if (withholdSdk) {
            // The SDK starts but never says it is ready (a hard update from the server).
            engine->GetSubsystem<VestrelSdkSeam>().initialize = [] {};
        }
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
        return active.name() == Game::Content::kFirstLevelScene && level &&
               level->gameObject()->scene() == active && !Loaded("Splash") && Loaded("Initialize") && Loaded("GameUI");
    }
    // Runs frames until the level is in play, at most `limit`.
    bool RunUntilInLevel(int limit) {
        for (; frames < limit; ++frames) {
            if (InLevel()) return true;
            engine->Step(kFrame);
        }
        return InLevel();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i, ++frames) engine->Step(kFrame);
    }
};

TEST(Boot, FreshInstallReachesTheFirstLevelAndASecondRunFindsTheFirstRunsWallet) {
    engine::testing::TempFolder folder;
    {
        Boot boot(folder);
        EXPECT_TRUE(engine::SceneManager::GetActiveScene().name() == "Splash");
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        EXPECT_EQ(boot.log.Count(" is ready ("), 7);
        for (const char* reporter : {"PersistManager", "InputManager", "AnalyticsManager", "IdleInventory", "Splash",
                                     "LevelManager", "FirebaseManager"})
            EXPECT_EQ(boot.log.Count(std::string("Splash: ") + reporter + " is ready"), 1) << reporter;
        EXPECT_EQ(boot.log.Count("(7 of 7)"), 1);
        boot.Run(30);
        EXPECT_TRUE(Boot::InLevel());
        EXPECT_EQ(IdleInventory::TotalMoney(), 0);
        IdleInventory::EarnMoney(250);
    }
    Boot second(folder);
    ASSERT_TRUE(second.RunUntilInLevel(600));
    EXPECT_EQ(IdleInventory::TotalMoney(), 250);
}

TEST(Boot, WithTheSdksReadyEventWithheldTheGameStaysOnTheSplash) {
    engine::testing::TempFolder folder;
    Boot boot(folder, true);
    boot.Run(1200);
    EXPECT_TRUE(Loaded("Splash"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_FALSE(boot.gameUiLoaded);
    auto* splash = engine::FindObjectOfType<Game::Scripts::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isReleased());
    EXPECT_FALSE(Loaded("Initialize"));
    EXPECT_EQ(boot.log.Count(" is ready ("), 6);
    EXPECT_EQ(boot.log.Count("start-up still waits", engine::LogLevel::Warning), 1);
    EXPECT_EQ(boot.log.Count("not heard: Splash.", engine::LogLevel::Warning), 1);
}

}  // namespace

#pragma once
// One run of the real content over a data folder, headless, frame by frame.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/FirstLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "tests/support/TempFolder.h"

namespace content_testing {

using Game::Scripts::Managers::Level;
using Game::Scripts::Managers::LevelManager;
using Game::Scripts::Managers::VestrelSdkSeam;

constexpr float kFrame = 1.0f / 60.0f;

inline bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }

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

}  // namespace content_testing

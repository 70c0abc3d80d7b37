#pragma once
// A fresh engine on its own data folder with a current level, the game settings as a test sets
// them, and the input device to touch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "framework/core/events/IGameEventListener.h"
#include "framework/core/events/SettingsRegistry.h"
#include "framework/core/events/Void.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/Level.h"
#include "tests/support/TempFolder.h"

namespace runner_testing {

using Game::Scripts::Managers::Level;
constexpr float kFrame = 1.0f / 60.0f;

// Counts the raises of an event asset.
struct RaiseCounter : ZorvStudio::IGameEventListener<ZorvStudio::Void> {
    int count = 0;
    void OnEventRaised(const ZorvStudio::Void&) override { ++count; }
};

struct RunnerTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::GameSettings> settings;
    Level* level = nullptr;

    RunnerTest() { NewEngine(); }

    // A new run on the same folder.
    void NewEngine() {
        level = nullptr;
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        settings = std::make_shared<ZorvStudio::ArcadeIdleSystem::GameSettings>();
        engine->GetSubsystem<ZorvStudio::SettingsRegistry>().Register("GameSettings", settings);
    }
    // The level, started after its own start made it Loaded.
    Level* AddLevel(Level::State state = Level::State::Started) {
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        Step();
        level->state = state;
        return level;
    }
    engine::InputDevice& device() { return engine->GetSubsystem<engine::InputSystem>().device(); }
    void Step(int frames = 1) { engine->Run(frames, kFrame); }
    // A collider on an object with that tag, for handing to contact hooks.
    static engine::Collider& Tagged(const std::string& tag);
};

}  // namespace runner_testing

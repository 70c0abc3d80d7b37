#pragma once
// A fresh engine over a fresh folder for the start-up tests, with a scene loader on a root object
// and scene builders that record what was built.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/shell/startup/SceneLoader.h"
#include "tests/support/TempFolder.h"

namespace shell_testing {

using namespace Game::Scripts;
using Journal = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

class ShellTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    // Registers scenes that write "built NAME" (with the frame) when they are built.
    void RegisterScenes(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            engine.scenes().registry().Register(name, [this, name](engine::Scene) { journal.push_back("built " + name); });
    }

    // A loader on its own root object, with the default list set before it wakes.
    SceneLoader* MakeLoader(std::vector<DefaultScene> list = {DefaultScene::Initialize, DefaultScene::Splash,
                                                              DefaultScene::GameUI}) {
        engine::GameObject* go = engine::GameObject::Create("SceneLoader");
        go->SetActive(false);
        go->AddComponent<SceneTransition>();
        auto* loader = go->AddComponent<SceneLoader>();
        loader->defaultScenesToLoad = std::move(list);
        go->SetActive(true);
        return loader;
    }

    static bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }
};

}  // namespace shell_testing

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
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
            engine.scenes().registry().Register(name,
                                                [this, name](engine::Scene) { journal.push_back("built " + name); });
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

// A screen-sized overlay canvas with an event system; canvas units are pixels.
class UiShellTest : public ShellTest {
protected:
    engine::InputDevice& device = engine.GetSubsystem<engine::InputSystem>().device();
    engine::EventSystem* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* canvas = MakeCanvas();

    static engine::RectTransform* MakeCanvas() {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        go->AddComponent<engine::Canvas>();
        return static_cast<engine::RectTransform*>(go->transform());
    }
    // A rectangle on the interface layer whose lower left corner is at (x, y) of its parent.
    static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                      float h) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        go->SetLayer(5);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin(engine::Vector2::zero);
        rt->SetAnchorMax(engine::Vector2::zero);
        rt->SetPivot(engine::Vector2::zero);
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    static engine::Image* ImageBox(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                   float h) {
        return Box(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Image>();
    }
};

}  // namespace shell_testing

// The movement stick belongs to the first scene's input manager and outlives every level, while
// the tutorial's camera shows and tours take it for their length: a level unloaded mid-show must
// leave the stick to the next level.
#include <functional>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/InputManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/MovementStick.h"

namespace {

using namespace Game::Scripts;

constexpr float kFrame = 1.0f / 60.0f;

class OnBoardingLockTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    engine::InputDevice& device = engine.GetSubsystem<engine::InputSystem>().device();
    engine::Joystick* stick = nullptr;

    OnBoardingLockTest() {
        // The first scene: the event system, the stick "Movement" (area (100, 100) to (500, 500)) and
        // the input manager that finds it.
        stick = game_testing::MakeMovementStick();
        engine::GameObject::Create("InputManager")->AddComponent<Managers::InputManager>();
        // A finished tutorial: the level runs no show of its own that would free the stick again.
        Managers::PersistManager::Instance()->SetIsTutorialDone(true);
        // The level: the chef and the tutorial with one tour of one target.
        engine.scenes().registry().Register("Level", [](engine::Scene) {
            engine::GameObject* chef = engine::GameObject::Create("Chef");
            chef->SetActive(false);
            auto* character = chef->AddComponent<Character>();
            character->SetCharacterType(Character::CharacterType::Player);
            auto* brain = chef->AddComponent<PlayerBrain>();
            brain->_character = character;
            brain->movementType = PlayerBrain::MovementType::Translate;
            brain->moveRelativelyCamera = false;
            chef->SetActive(true);
            engine::GameObject* go = engine::GameObject::Create("OnBoarding");
            go->SetActive(false);
            auto* onBoarding = go->AddComponent<OnBoarding>();
            auto* cam = engine::GameObject::Create("TourCamera")->AddComponent<engine::VirtualCamera>();
            onBoarding->myCams = {cam};
            TutorialTargets tour;
            tour.targets = {engine::GameObject::Create("Sight")->transform()};
            onBoarding->tutorialTargets = {tour};
            go->SetActive(true);
        });
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    void LoadLevel() {
        engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
        Frame(2);
    }
    static OnBoarding* Tutorial() { return engine::FindObjectOfType<OnBoarding>(); }
    static engine::Transform* Chef() {
        engine::GameObject* go = engine::GameObject::Find("Chef");
        return go ? go->transform() : nullptr;
    }
};

TEST_F(OnBoardingLockTest, ALevelUnloadedMidShowOrTourLeavesTheStickToTheNextLevel) {
    struct Case {
        const char* name;
        std::function<void(OnBoarding&)> start;
    };
    const Case cases[] = {
        {"camera show", [](OnBoarding& o) { o.AddTarget(o.transform(), 2.0f, 5.0f, true, false); }},
        {"camera tour", [](OnBoarding& o) { o.ShowMultipleTargets(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLevel();
        ASSERT_NE(Tutorial(), nullptr);
        c.start(*Tutorial());
        Frame(30);
        ASSERT_TRUE(Tutorial()->movementLocked());
        ASSERT_FALSE(stick->isActiveAndEnabled());

        engine::SceneManager::UnloadSceneAsync("Level");
        Frame(3);
        ASSERT_EQ(Tutorial(), nullptr);
        LoadLevel();
        EXPECT_TRUE(stick->isActiveAndEnabled());

        // A finger on the stick, pushed to the right.
        engine::Transform* chef = Chef();
        ASSERT_NE(chef, nullptr);
        const float startX = chef->position().x;
        device.TouchDown(1, {300.0f, 300.0f});
        Frame();
        device.TouchMove(1, {500.0f, 300.0f});
        Frame(30);
        device.TouchUp(1, {500.0f, 300.0f});
        Frame();
        EXPECT_GT(chef->position().x, startX + 1.0f);
        engine::SceneManager::UnloadSceneAsync("Level");
        Frame(3);
    }
}

}  // namespace

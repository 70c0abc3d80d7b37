#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UiServices.h"
#include "tests/framework/ui/UiFakes.h"

namespace {

// A manager that lives in the scene, as the game's input manager and level do. Its calls are
// counted outside it, so they can be read after it is gone.
struct SceneManagerStub : engine::Behaviour, ZorvStudio::IJoystickControl, ZorvStudio::ICurrentLevel {
    int* calls = nullptr;
    void SetJoystickActive(bool) override { ++*calls; }
    void SetJoystickImageColor(bool) override { ++*calls; }
    std::vector<engine::Event<>*> SubModeEnterEvents() override { return {}; }
    int DisplayLevelIndex() const override { return 4; }
    engine::CameraBrain* mainBrain() override { return nullptr; }
};

TEST(UiServicesTest, ADestroyedImplementerReadsAsUnregistered) {
    engine::Engine engine;
    int calls = 0;
    auto* stub = engine::GameObject::Create("Input")->AddComponent<SceneManagerStub>();
    stub->calls = &calls;
    ZorvStudio::UiServices::Current()->SetJoystickControl(stub);
    ZorvStudio::UiServices::Current()->SetCurrentLevel(stub);
    ZorvStudio::UiServices::SetJoystickActive(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ZorvStudio::UiServices::DisplayLevelIndex(), 4);
    engine::Object::Destroy(stub->gameObject());
    engine.Step(0.016f);
    ZorvStudio::UiServices::SetJoystickActive(true);  // must not reach the freed manager
    ZorvStudio::UiServices::SetJoystickImageColor(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ZorvStudio::UiServices::CurrentLevel(), nullptr);
    EXPECT_EQ(ZorvStudio::UiServices::DisplayLevelIndex(), std::nullopt);
}

TEST(UiServicesTest, APlainImplementerStaysRegistered) {
    engine::Engine engine;
    uitest::FakeJoystick joystick;
    ZorvStudio::UiServices::Current()->SetJoystickControl(&joystick);
    ZorvStudio::UiServices::SetJoystickActive(false);
    EXPECT_FALSE(joystick.active);
}

}  // namespace

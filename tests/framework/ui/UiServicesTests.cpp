#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UiServices.h"
#include "tests/framework/ui/UiFakes.h"

namespace {

// A joystick manager that lives in the scene, as the game's input manager does.
struct SceneJoystick : engine::Behaviour, ZorvStudio::IJoystickControl {
    int calls = 0;
    void SetJoystickActive(bool) override { ++calls; }
    void SetJoystickImageColor(bool) override { ++calls; }
};

TEST(UiServicesTest, ADestroyedImplementerReadsAsUnregistered) {
    engine::Engine engine;
    auto* joystick = engine::GameObject::Create("Input")->AddComponent<SceneJoystick>();
    ZorvStudio::UiServices::Current()->SetJoystickControl(joystick);
    ZorvStudio::UiServices::SetJoystickActive(false);
    EXPECT_EQ(joystick->calls, 1);
    engine::Object::Destroy(joystick->gameObject());
    engine.Step(0.016f);
    ZorvStudio::UiServices::SetJoystickActive(true);  // must not reach the freed manager
    ZorvStudio::UiServices::SetJoystickImageColor(true);
}

TEST(UiServicesTest, APlainImplementerStaysRegistered) {
    engine::Engine engine;
    uitest::FakeJoystick joystick;
    ZorvStudio::UiServices::Current()->SetJoystickControl(&joystick);
    ZorvStudio::UiServices::SetJoystickActive(false);
    EXPECT_FALSE(joystick.active);
}

}  // namespace

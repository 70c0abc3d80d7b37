#pragma once
// A fresh engine per test, stepped at 60 frames per second, and a float the tweens can drive.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenTest : ::testing::Test {
    engine::Engine engine;
    float value = 0.0f;

    engine::Transform& NewTransform(const char* name = "t", engine::Transform* parent = nullptr) {
        return *engine::GameObject::Create(name, parent)->transform();
    }
    // A linear tween of `value` to `end`.
    engine::Tween TweenValue(float end, float duration) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    void Seconds(float s) { engine.Run(static_cast<int>(s * 60.0f + 0.5f), kFrame); }
};

}  // namespace tweentest

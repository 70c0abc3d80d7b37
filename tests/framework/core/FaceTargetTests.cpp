/*
 * Checks that FaceTarget turns its object toward the rotation of the current level camera. The
 * fixture creates a camera object and registers it as the provider; each test then steps the
 * engine and compares rotations. The last test leaves the provider out and expects a single
 * warning and no movement.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "framework/core/scene/CurrentLevelCamera.h"
#include "framework/core/scene/FaceTarget.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct FaceTargetTest : ::testing::Test {
    Engine engine;
    GameObject* camera = nullptr;
    void SetUp() override {
        camera = GameObject::Create("MainCamera");
        // Any rotation other than identity will do; a new object starts at identity, so an
        // unturned sign would otherwise pass.
        camera->transform()->SetRotation(Quaternion::Euler(30, 60, 0));
        CurrentLevelCamera::Current()->SetProvider([this] { return camera->transform(); });
    }
};

TEST_F(FaceTargetTest, TheDefaultFactorCopiesTheCameraRotationEveryLateFrame) {
    auto* face = GameObject::Create("Sign")->AddComponent<FaceTarget>();
    engine.Step(1 / 60.f);
    // The test never assigns the target, so the component must have fetched it from the provider.
    EXPECT_EQ(face->target.Get(), camera->transform());
    EXPECT_TRUE(face->transform()->rotation() == camera->transform()->rotation());
    camera->transform()->SetRotation(Quaternion::Euler(0, -45, 10));
    engine.Step(1 / 60.f);
    EXPECT_LT(Quaternion::Angle(face->transform()->rotation(), camera->transform()->rotation()), 0.01f);
}

TEST_F(FaceTargetTest, ASmallerFactorFollowsByNormalisedLerp) {
    auto* face = GameObject::Create("Sign")->AddComponent<FaceTarget>();
    face->lerpSpeed = 10.0f;  // factor 0.2
    engine.Step(1 / 60.f);
    // The sign starts at identity, so one step should cover a fifth of the way to the camera.
    Quaternion expected = Quaternion::Lerp(Quaternion::identity, camera->transform()->rotation(), 0.2f);
    EXPECT_LT(Quaternion::Angle(face->transform()->rotation(), expected), 0.01f);
    float before = Quaternion::Angle(face->transform()->rotation(), camera->transform()->rotation());
    engine.Step(1 / 60.f);
    // The second step is only required to bring the sign closer, not to reach a given angle.
    EXPECT_LT(Quaternion::Angle(face->transform()->rotation(), camera->transform()->rotation()), before);
}

TEST(FaceTargetWithoutCamera, StaysStillAndSaysWhy) {
    Engine engine;
    LogCapture log;
    auto* face = GameObject::Create("Sign")->AddComponent<FaceTarget>();
    engine.Run(2, 1 / 60.f);
    EXPECT_TRUE(face->transform()->rotation() == Quaternion::identity);
    // Two frames ran but one warning is expected, so it must not repeat each frame.
    EXPECT_EQ(log.Count("found no main camera", LogLevel::Warning), 1);
}

}  // namespace

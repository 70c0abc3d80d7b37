/*
 * Shakes a virtual camera with Perlin noise and checks that the motion is repeatable, bounded and
 * can be frozen or removed. Most tests put the noise on a rig and read the real camera after each
 * step, so the offset is seen through the brain. The bounds test advances a noise object directly,
 * with no engine. Scenes need an engine created first, and their pointers are good only while it
 * lives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plain pointers into the scene, which do not keep the objects alive.
struct Rigged {
    Camera* camera;
    VirtualCamera* rig;
};

Rigged MakeScene() {
    GameObject* go = GameObject::Create("Main Camera");
    Camera* camera = go->AddComponent<Camera>();
    go->AddComponent<CameraBrain>();
    GameObject* rigObject = GameObject::Create("rig");
    // The rig gets no targets, so without noise the camera would stand still exactly here. The
    // tests compare against this place.
    rigObject->transform()->SetPosition({0, 5, -10});
    auto* rig = rigObject->AddComponent<VirtualCamera>();
    return {camera, rig};
}

// Runs one scene in its own engine and returns the camera's position after each frame. The path is
// returned by value, so it outlasts the engine.
std::vector<Vector3> ShakePath(uint32_t engineSeed, int frames) {
    EngineSettings settings;
    settings.randomSeed = engineSeed;
    Engine engine(settings);
    Rigged scene = MakeScene();
    // Added without a seed, so the shake depends on the engine's random seed. That is what lets
    // two runs agree or differ.
    NoisePerlin& noise = scene.rig->AddNoise();
    noise.amplitudeGain = 2.0f;
    noise.frequencyGain = 3.0f;
    std::vector<Vector3> path;
    for (int i = 0; i < frames; ++i) {
        engine.Step(kFrame);
        path.push_back(scene.camera->transform()->position());
    }
    return path;
}

TEST(NoiseTest, TheSameSeedShakesTheSameWay) {
    std::vector<Vector3> first = ShakePath(7, 90);
    std::vector<Vector3> again = ShakePath(7, 90);
    std::vector<Vector3> other = ShakePath(8, 90);
    ASSERT_EQ(first.size(), again.size());
    int moved = 0, differs = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, not within a tolerance: the same seed and steps must repeat the same
        // arithmetic.
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        if (i > 0 && !(first[i] == first[i - 1])) ++moved;
        if (!(first[i] == other[i])) ++differs;
    }
    // At most 89 frames can differ from the one before and 90 from the other seed's path. The
    // bound of 80 leaves room for a few chance matches.
    EXPECT_GT(moved, 80);
    EXPECT_GT(differs, 80);
}

TEST(NoiseTest, OffsetsStayWithinTheAmplitude) {
    NoisePerlin noise(42);
    noise.amplitudeGain = 2.0f;
    // The limit on each axis is this times the gain: 0.5 * 2 = 1.0 for x and 0.25 * 2 = 0.5 for y.
    // The zero on z must give exactly 0.
    noise.positionAmplitude = {0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 2000; ++i) {
        noise.Advance(0.013f);
        Vector3 p = noise.positionOffset();
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 0.5f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(NoiseTest, ZeroAmplitudeStopsTheShakeAndZeroFrequencyHoldsIt) {
    Engine engine;
    Rigged scene = MakeScene();
    NoisePerlin& noise = scene.rig->AddNoise(1234u);
    engine.Run(10, kFrame);
    EXPECT_FALSE(scene.camera->transform()->position() == Vector3(0, 5, -10));

    noise.frequencyGain = 0.0f;
    // One step applies the new frequency before the pose is taken as the reference. The shake then
    // holds its offset instead of returning to rest.
    engine.Step(kFrame);
    Vector3 held = scene.camera->transform()->position();
    Quaternion heldRotation = scene.camera->transform()->rotation();
    engine.Run(10, kFrame);
    EXPECT_EQ(scene.camera->transform()->position().x, held.x);
    EXPECT_TRUE(scene.camera->transform()->rotation() == heldRotation);

    noise.amplitudeGain = 0.0f;
    // The noise runs again here, so a still camera can only come from the zero amplitude. The pose
    // returns exactly to the rig's own, with no leftover offset.
    noise.frequencyGain = 1.0f;
    engine.Run(10, kFrame);
    EXPECT_EQ(scene.camera->transform()->position().x, 0.0f);
    EXPECT_EQ(scene.camera->transform()->position().y, 5.0f);
    EXPECT_EQ(scene.camera->transform()->position().z, -10.0f);
    EXPECT_TRUE(scene.camera->transform()->rotation() == Quaternion::identity);
}

TEST(NoiseTest, RigWithoutANoiseStageSaysSo) {
    Engine engine;
    Rigged scene = MakeScene();
    EXPECT_EQ(scene.rig->noise(), nullptr);
    NoisePerlin& added = scene.rig->AddNoise();
    // A second AddNoise() hands back the stage already there, so a rig has one at most and its
    // settings are not lost.
    EXPECT_EQ(&scene.rig->AddNoise(), &added);
    scene.rig->RemoveNoise();
    EXPECT_EQ(scene.rig->noise(), nullptr);
}

}  // namespace

/*
 * Checks that a camera's world, viewport and screen conversions agree with worked corner values,
 * with one another and with the matrices meant for renderers. The fixture builds an engine and
 * then one tagged camera, and the expectations count on a 1080 by 1920 screen at the start. Depth
 * in a converted point is the distance along the view axis in world units, which lets a screen
 * point be turned back into a world point. Bad lens and screen values are also tried, and the
 * choice of main camera is tested with an engine of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Vector4.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Removes the part of the offset that lies along the ray and measures the rest, which needs a unit
// direction. From origin 0 along (0, 0, 1), the point (3, 4, 7) leaves (3, 4, 0), a distance of 5.
// A point behind the origin can also give 0, since the ray is treated as a full line.
float DistanceToRay(const Ray& ray, Vector3 point) {
    Vector3 along = ray.direction * Vector3::Dot(point - ray.origin, ray.direction);
    return (point - ray.origin - along).magnitude();
}

struct Pose {
    const char* label;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

struct ProjectionTest : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        GameObject* go = GameObject::Create("cam");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
    }
};

TEST_F(ProjectionTest, KnownCornersOfBothProjections) {
    // Portrait 1080 x 1920: aspect 0.5625.
    camera->SetOrthographic(true);
    // The size is half the view's height, so the half width is 5 * 0.5625 = 2.8125 and (2.8125, 5)
    // is the top right corner. Screen y is 0 at the bottom edge.
    camera->SetOrthographicSize(5.0f);
    ExpectNear(camera->WorldToViewportPoint({5.0f * 0.5625f, 5.0f, 10.0f}), {1.0f, 1.0f, 10.0f}, 1e-5f);
    ExpectNear(camera->WorldToScreenPoint({0.0f, -5.0f, 3.0f}), {540.0f, 0.0f, 3.0f}, 1e-3f);

    camera->SetOrthographic(false);
    // The angle is vertical: at depth 10 the half height is 10 * tan(45) = 10 and the half width
    // is 5.625.
    camera->SetFieldOfView(90.0f);
    // At distance 10 a 90 degree view is 20 units tall.
    ExpectNear(camera->WorldToViewportPoint({0.0f, 10.0f, 10.0f}), {0.5f, 1.0f, 10.0f}, 1e-5f);
    ExpectNear(camera->WorldToViewportPoint({-5.625f, 0.0f, 10.0f}), {0.0f, 0.5f, 10.0f}, 1e-5f);
}

TEST_F(ProjectionTest, WorldToScreenAndBackThroughTheRayAgree) {
    const Pose poses[] = {
        {"ortho at origin", true, {0, 0, 0}, {0, 0, 0}},
        {"ortho tilted down", true, {3, 12, -8}, {45, 30, 0}},
        {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective tilted and rolled", false, {-4, 9, -6}, {35, -120, 10}},
    };
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 7}, {-3, 4, 20}, {0.25f, 0.5f, 1}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.label);
        camera->SetOrthographic(pose.orthographic);
        camera->transform()->SetPositionAndRotation(pose.position, Quaternion::Euler(pose.euler));
        for (Vector3 local : points) {
            // Points are placed in front of the camera, in its own frame.
            Vector3 world = camera->transform()->TransformPoint(local);
            Vector3 screen = camera->WorldToScreenPoint(world);
            // The depth must survive, because ScreenToWorldPoint needs it to find the same point
            // again.
            EXPECT_NEAR(screen.z, local.z, 1e-4f);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            EXPECT_LT(DistanceToRay(ray, world), 1e-3f);
            // DistanceToRay accepts points behind the origin, so the sign is checked separately.
            EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.0f);
            // The ray starts on the near plane.
            Vector3 originLocal = camera->transform()->InverseTransformPoint(ray.origin);
            EXPECT_NEAR(originLocal.z, camera->nearClipPlane(), 1e-4f);
        }
    }
}

TEST_F(ProjectionTest, MatricesForRenderersAgreeWithTheProjection) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->SetOrthographic(ortho);
        camera->transform()->SetPositionAndRotation({2, 5, -3}, Quaternion::Euler(20, 40, 0));
        Vector3 world = camera->transform()->TransformPoint({1, -1, 6});
        Matrix4x4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
        // Dividing by w gives -1 to 1 across the view, and * 0.5 + 0.5 moves that to the
        // viewport's 0 to 1.
        Vector4 c = clip * Vector4(world.x, world.y, world.z, 1.0f);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(c.x / c.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(c.y / c.w * 0.5f + 0.5f, viewport.y, 1e-4f);
    }
}

TEST_F(ProjectionTest, ScreenSizeSetsPixelsAndAspectAndRejectsNonsense) {
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);
    Camera::SetScreenSize(1920, 1080);
    EXPECT_EQ(camera->pixelWidth(), 1920);
    EXPECT_NEAR(camera->aspect(), 16.0f / 9.0f, 1e-6f);
    LogCapture log;
    Camera::SetScreenSize(0, 1080);
    EXPECT_EQ(camera->pixelWidth(), 1920);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(ProjectionTest, InvalidLensValuesAreRefused) {
    LogCapture log;
    camera->SetOrthographicSize(0.0f);
    // NaN compares false with any number, so a plain "too small or too large" test would let it
    // in.
    camera->SetFieldOfView(NAN);
    camera->SetNearClipPlane(-1.0f);
    // Refused because 0.1 lies below the near plane, still 0.3 after the refusal above.
    camera->SetFarClipPlane(0.1f);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera->farClipPlane(), 1000.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 4);
}

TEST(CameraMainTest, FirstEnabledCameraTaggedMainCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first, so it would be found if the tag were ignored.
    GameObject* untagged = GameObject::Create("ui");
    untagged->AddComponent<Camera>();
    GameObject* first = GameObject::Create("first");
    first->SetTag("MainCamera");
    Camera* a = first->AddComponent<Camera>();
    GameObject* second = GameObject::Create("second");
    second->SetTag("MainCamera");
    Camera* b = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

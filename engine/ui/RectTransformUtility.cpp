/*
 * Converts between screen points and the local space of interface rectangles, and tests whether a
 * point lies inside one. Two routes exist: without a camera, world x and y are taken directly as
 * screen pixels and the matrix is inverted in two dimensions; with one, a ray is cast onto the
 * rectangle's plane. The overloads without a camera argument look it up from the containing
 * canvas. Methods returning bool report failure when no usable point exists, and the output must
 * not be used then.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

const Camera* CameraOf(const RectTransform& rect) {
    Canvas* canvas = Canvas::Containing(rect);
    return canvas ? canvas->eventCamera() : nullptr;
}

bool IsWorldSpace(const RectTransform& rect) {
    Canvas* canvas = Canvas::Containing(rect);
    return canvas && canvas->renderMode() == RenderMode::WorldSpace;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool RectTransformUtility::OverlayToLocal(const Matrix4x4& world, Vector2 screenPoint, Vector2& localPoint) {
    // Column-major: world x = m[0] lx + m[4] ly + m[12], world y = m[1] lx + m[5] ly + m[13].
    const float* m = world.m;
    float det = m[0] * m[5] - m[4] * m[1];
    // A zero scale or an edge-on rectangle has no inverse, and the division below would blow up.
    if (std::fabs(det) < 1e-12f) return false;
    float dx = screenPoint.x - m[12];
    float dy = screenPoint.y - m[13];
    // The inverse of the 2 by 2 part. With scale 2 and origin (100, 50), the point (140, 90) gives
    // dx = dy = 40 and det 4, so the result is (20, 20).
    localPoint = {(m[5] * dx - m[4] * dy) / det, (m[0] * dy - m[1] * dx) / det};
    return true;
}

bool RectTransformUtility::ProjectCorners(const Matrix4x4& world, const Rect& local, const Camera& camera,
                                          Vector2 corners[4]) {
    const Vector3 points[4] = {{local.xMin(), local.yMin(), 0.0f},
                               {local.xMin(), local.yMax(), 0.0f},
                               {local.xMax(), local.yMax(), 0.0f},
                               {local.xMax(), local.yMin(), 0.0f}};
    for (int i = 0; i < 4; ++i) {
        Vector3 screen = camera.WorldToScreenPoint(world.MultiplyPoint3x4(points[i]));
        // One such corner rejects the whole quad, because its projection would not bound the
        // visible shape.
        if (!(screen.z > 0.0f)) return false;  // behind the camera
        corners[i] = screen;
    }
    return true;
}

bool RectTransformUtility::QuadContains(const Vector2 corners[4], Vector2 point) {
    bool anyNegative = false, anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        // The sign tells which side of this edge the point is on. Inside a convex quad the signs
        // agree, whichever way the corners wind, and a point on an edge gives 0 and counts as
        // inside. For the unit square, (2, 0.5) gives both signs and is outside.
        float side = Cross(corners[(i + 1) % 4] - corners[i], point - corners[i]);
        anyNegative |= side < 0.0f;
        anyPositive |= side > 0.0f;
    }
    return !(anyNegative && anyPositive);
}

bool RectTransformUtility::ScreenCorners(const RectTransform& rect, Vector2 corners[4]) {
    Matrix4x4 world = rect.localToWorldMatrix();
    if (!IsWorldSpace(rect)) {
        Vector3 local[4];
        rect.GetLocalCorners(local);
        for (int i = 0; i < 4; ++i) corners[i] = world.MultiplyPoint3x4(local[i]);
        return true;
    }
    const Camera* camera = CameraOf(rect);
    return camera && ProjectCorners(world, rect.rect(), *camera, corners);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!camera) return OverlayToLocal(rect.localToWorldMatrix(), screenPoint, localPoint);
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint));
    Vector3 normal = rect.TransformDirection(Vector3::back);
    float along = Vector3::Dot(ray.direction, normal);
    // The ray runs nearly parallel to the plane, so there is no stable crossing.
    if (std::fabs(along) < 1e-6f) return false;
    // The normal's direction cancels out: a plane 5 ahead of the ray gives -5 / -1 = 5.
    float distance = Vector3::Dot(rect.position() - ray.origin, normal) / along;
    // The plane lies behind the ray's start.
    if (distance < 0.0f) return false;
    localPoint = rect.InverseTransformPoint(ray.origin + ray.direction * distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    const Camera* camera = CameraOf(rect);
    // Without this, a null camera would send a world space rectangle down the overlay route and
    // read its world units as pixels.
    if (IsWorldSpace(rect) && !camera) return false;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // Both the point and rect() are relative to the pivot, so they compare directly.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

}  // namespace engine

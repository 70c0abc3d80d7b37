#pragma once
// Conversions between screen pixels and interface rectangles. A null camera means a screen-overlay
// canvas, where world x and y are screen pixels; with a camera, points go through its projection.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point in the rectangle's local space; false when the rectangle is seen edge-on (or, with a
    // camera, the point's ray misses its plane).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // The same, with the camera of the rectangle's own canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

    // The rectangle's corners in screen pixels (bottom left, top left, top right, bottom right);
    // false when its canvas's camera cannot see them.
    static bool ScreenCorners(const RectTransform& rect, Vector2 corners[4]);

    // ---- the pieces the hit test uses
    // Local x, y of the point of the z = 0 plane of `world` that lies over the screen point.
    static bool OverlayToLocal(const Matrix4x4& world, Vector2 screenPoint, Vector2& localPoint);
    static bool ProjectCorners(const Matrix4x4& world, const Rect& local, const Camera& camera, Vector2 corners[4]);
    // Inside or on the edge of a convex quad given in order round it.
    static bool QuadContains(const Vector2 corners[4], Vector2 point);
};

}  // namespace engine

#pragma once
// The real camera: projection between the world, the viewport (0..1) and the screen (pixels).
// Left-handed like the rest of the engine: the camera looks along its transform's +z, y is up.
// The screen is the engine-wide size set with SetScreenSize (1080 x 1920 portrait by default).
#include "engine/camera/LensSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera : public Behaviour {
public:
    // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera"
    // (first in enable order); null when there is none.
    static Camera* main();

    static int screenWidth();
    static int screenHeight();
    // Both sides must be positive; otherwise the call is logged and the old size stays.
    static void SetScreenSize(int width, int height);

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float orthographicSize() const { return _orthographicSize; }
    // Must be finite and non-zero.
    void SetOrthographicSize(float size);
    float fieldOfView() const { return _fieldOfView; }
    // Vertical, in degrees; clamped to [0.00001, 179].
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    // The near plane must be positive and the far plane beyond it.
    void SetNearClipPlane(float distance);
    void SetFarClipPlane(float distance);
    float depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // Takes field of view, orthographic size and clip planes at once (the brain's output);
    // false, and nothing changed, when one of them is invalid.
    bool ApplyLens(const LensSettings& lens);

    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    float aspect() const;

    // z of a viewport or screen point is the distance along the camera's forward axis.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays start on the near plane; z of the point is ignored.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // For renderers: a right-handed view (looking down -z) and an OpenGL-style projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance z (orthographic: independent of z).
    void HalfExtents(float z, float& halfWidth, float& halfHeight) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    int _cullingMask = -1;
};

}  // namespace engine

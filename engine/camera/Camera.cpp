/*
 * Holds a camera's lens settings and converts points between world, viewport and screen space. The
 * conversions meet in HalfExtents, which gives the size of the view at a depth for both
 * projections; the screen and ray functions are built on the viewport ones. Enabled cameras
 * register with the camera system, which also holds the screen size and whose list main searches.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

Camera* Camera::main() {
    CameraSystem* system = CameraSystem::Find();
    if (!system) return nullptr;
    for (const Ref<Camera>& ref : system->cameras()) {
        Camera* cam = ref.Get();
        // The first match in the system's list wins when several cameras carry the tag.
        if (cam && cam->isActiveAndEnabled() && cam->CompareTag("MainCamera")) return cam;
    }
    return nullptr;
}

int Camera::screenWidth() {
    CameraSystem* system = CameraSystem::Find();
    return system ? system->screenWidth() : CameraSystem::kDefaultWidth;
}

int Camera::screenHeight() {
    CameraSystem* system = CameraSystem::Find();
    return system ? system->screenHeight() : CameraSystem::kDefaultHeight;
}

void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Camera::SetScreenSize: both sides must be positive pixels; kept the old size.");
        return;
    }
    if (!Engine::Current()) return;
    CameraSystem::Get().SetScreenSize(width, height);
}

void Camera::SetOrthographicSize(float size) {
    // The size ends up as a divisor in WorldToViewportPoint, so 0 is refused; negative sizes are
    // accepted.
    if (!std::isfinite(size) || size == 0.0f) {
        Log::Warning("Camera::SetOrthographicSize: the size must be finite and non-zero; kept the old size.");
        return;
    }
    _orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning("Camera::SetFieldOfView: the angle must be finite; kept the old angle.");
        return;
    }
    // The limits keep the tangent of the half angle above 0 and finite; it has no finite value at
    // 180 degrees.
    _fieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    // Each plane is checked against the other's current value, so order matters when both move: to
    // go from 0.3 and 1000 to 2000 and 3000, set the far plane first.
    if (!std::isfinite(distance) || distance <= 0.0f || distance >= _far) {
        Log::Warning("Camera::SetNearClipPlane: the near plane must be positive and before the far plane; kept it.");
        return;
    }
    _near = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!std::isfinite(distance) || distance <= _near) {
        Log::Warning("Camera::SetFarClipPlane: the far plane must lie beyond the near plane; kept it.");
        return;
    }
    _far = distance;
}

bool Camera::ApplyLens(const LensSettings& lens) {
    // Everything is checked before anything is stored, so a bad lens changes nothing. The new
    // planes are compared with each other, not with the old ones, and a NaN near plane fails the
    // comparisons.
    bool valid = std::isfinite(lens.fieldOfView) && std::isfinite(lens.orthographicSize) &&
                 lens.orthographicSize != 0.0f && std::isfinite(lens.farClipPlane) && lens.nearClipPlane > 0.0f &&
                 lens.nearClipPlane < lens.farClipPlane;
    if (!valid) return false;
    _fieldOfView = Mathf::Clamp(lens.fieldOfView, 0.00001f, 179.0f);
    _orthographicSize = lens.orthographicSize;
    _near = lens.nearClipPlane;
    _far = lens.farClipPlane;
    return true;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

void Camera::HalfExtents(float z, float& halfWidth, float& halfHeight) const {
    if (_orthographic) {
        halfHeight = _orthographicSize;
    } else {
        // A point on the camera plane has no projection; keep the division finite.
        if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
        // With a 60 degree field of view, the half height at depth 10 is 10 x tan(30°), about
        // 5.77. A negative depth gives negative extents.
        halfHeight = z * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    // Only position and rotation are undone, so the object's scale has no effect; the depth is
    // returned in world units.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float hw = 0.0f, hh = 0.0f;
    HalfExtents(local.z, hw, hh);
    // In an orthographic view of size 5 and aspect 2, the half width is 10, so a local x of 5
    // lands at 0.75.
    return {0.5f + 0.5f * local.x / hw, 0.5f + 0.5f * local.y / hh, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float hw = 0.0f, hh = 0.0f;
    HalfExtents(viewport.z, hw, hh);
    // The exact reverse of the mapping above: 0.75 with a half width of 10 gives back 5.
    Vector3 local{(viewport.x - 0.5f) * 2.0f * hw, (viewport.y - 0.5f) * 2.0f * hh, viewport.z};
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    // Orthographic rays all run parallel to the view, while perspective rays spread out from the
    // camera's position. Both start on the near plane.
    if (_orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
    // The matrix looks along negative z, while the point conversions above use positive z for what
    // lies ahead, hence the flip. The unit scale keeps the object's own scale out of the view.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!_orthographic) return Matrix4x4::Perspective(_fieldOfView, aspect(), _near, _far);
    // The orthographic size is half the height, so size 5 at aspect 2 spans -10 to 10 across and
    // -5 to 5 up.
    float hw = _orthographicSize * aspect();
    return Matrix4x4::Ortho(-hw, hw, -_orthographicSize, _orthographicSize, _near, _far);
}

void Camera::OnEnable() { CameraSystem::Get().Register(*this); }

void Camera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Unregister(*this);
}

}  // namespace engine

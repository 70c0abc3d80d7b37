#pragma once
// What a virtual camera asks of the real camera's lens; the brain blends it and applies it.
namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;      // vertical, degrees; used while the camera is perspective
    float orthographicSize = 5.0f;  // half the view height; used while the camera is orthographic
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        return {mix(a.fieldOfView, b.fieldOfView), mix(a.orthographicSize, b.orthographicSize),
                mix(a.nearClipPlane, b.nearClipPlane), mix(a.farClipPlane, b.farClipPlane)};
    }
};

}  // namespace engine

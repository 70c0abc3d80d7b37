#pragma once
// How the brain moves from one live virtual camera to the next.
namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    // Seconds of scaled time; 0 or less cuts.
    float time = 2.0f;

    bool cuts() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    // Eased progress for a linear progress t in [0, 1].
    static float Ease(float t) { return t * t * (3.0f - 2.0f * t); }
};

}  // namespace engine

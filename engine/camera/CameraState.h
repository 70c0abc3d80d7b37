#pragma once
// One camera pose with its lens: what a virtual camera produces and the brain blends.
#include "engine/camera/LensSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::LerpUnclamped(a.position, b.position, t),
                Quaternion::SlerpUnclamped(a.rotation, b.rotation, t), LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace engine

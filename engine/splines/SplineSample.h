#pragma once
// One evaluated place on a spline: where it is, which way the path runs there, and its percent.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct SplineSample {
    Vector3 position;
    Vector3 forward = Vector3::forward;  // unit tangent in the direction of rising percent
    Vector3 up = Vector3::up;            // unit, at right angles to forward, as close to world up as it gets
    float percent = 0.0f;

    Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace engine

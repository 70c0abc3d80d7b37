#include "framework/core/extensions/VectorExtensions.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/physics/Physics.h"

namespace ZorvStudio {

using engine::Vector3;

namespace {

Vector3 Direction(Vector3 d, bool isNormalized) {
    if (isNormalized) return d;
    return d.magnitude() < 0.00001f ? Vector3::zero : d.normalized();
}

}  // namespace

Vector3 VectorExtensions::NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized) {
    Vector3 d = Direction(axisDirection, isNormalized);
    return d * Vector3::Dot(point, d);
}

Vector3 VectorExtensions::NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine,
                                             bool isNormalized) {
    Vector3 d = Direction(lineDirection, isNormalized);
    return pointOnLine + d * Vector3::Dot(point - pointOnLine, d);
}

bool VectorExtensions::IsNaNOrInfinity(Vector3 v) {
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

Vector3 VectorExtensions::CalculateShootPhysics(Vector3 objectPosition, Vector3 targetPosition, float initAngle,
                                                Vector3 gravity) {
    if (initAngle == 0.0f) return Vector3::zero;
    float g = gravity.magnitude();
    float a = initAngle * static_cast<float>(M_PI) / 180.0f;
    Vector3 flat(targetPosition.x - objectPosition.x, 0.0f, targetPosition.z - objectPosition.z);
    float d = flat.magnitude();
    float yOffset = objectPosition.y - targetPosition.y;
    float speed = (1.0f / std::cos(a)) * std::sqrt(0.5f * g * d * d / (d * std::tan(a) + yOffset));
    Vector3 velocity(0.0f, speed * std::sin(a), speed * std::cos(a));
    float phi = Vector3::Angle(Vector3::forward, flat);
    float turn = targetPosition.x > objectPosition.x ? phi : -phi;
    return engine::Quaternion::AngleAxis(turn, Vector3::up) * velocity;
}

Vector3 VectorExtensions::CalculateShootPhysics(Vector3 objectPosition, Vector3 targetPosition, float initAngle) {
    return CalculateShootPhysics(objectPosition, targetPosition, initAngle, engine::Physics::gravity());
}

}  // namespace ZorvStudio

#pragma once
// Vector helpers: copies with one component changed, projections, the ballistic launch velocity.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace ZorvStudio {

class VectorExtensions {
public:
    static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector3 WithZ(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector3 WithAddX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 WithAddY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 WithAddZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vector2 WithAddX(engine::Vector2 v, float x) { return {v.x + x, v.y}; }
    static engine::Vector2 WithAddY(engine::Vector2 v, float y) { return {v.x, v.y + y}; }
    static engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

    // The projection of the point on the axis through the origin.
    static engine::Vector3 NearestPointOnAxis(engine::Vector3 axisDirection, engine::Vector3 point,
                                              bool isNormalized = false);
    static engine::Vector3 NearestPointOnLine(engine::Vector3 lineDirection, engine::Vector3 point,
                                              engine::Vector3 pointOnLine, bool isNormalized = false);
    static bool IsNaNOrInfinity(engine::Vector3 v);

    // The velocity that throws a body from objectPosition to land at targetPosition, leaving at
    // initAngle degrees of elevation, under `gravity`. Zero for an angle of 0. Not finite when the
    // target cannot be reached at that angle (check with IsNaNOrInfinity).
    static engine::Vector3 CalculateShootPhysics(engine::Vector3 objectPosition, engine::Vector3 targetPosition,
                                                 float initAngle, engine::Vector3 gravity);
    // The same under the physics gravity.
    static engine::Vector3 CalculateShootPhysics(engine::Vector3 objectPosition, engine::Vector3 targetPosition,
                                                 float initAngle);
};

}  // namespace ZorvStudio

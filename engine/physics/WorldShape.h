#pragma once
// A collider's shape placed in space: a box, a sphere or a capsule. Gives exact bounds, closest
// points, ray hits and overlaps for the casts and the triggers, and the dimensions Bullet's shapes
// are made of.
#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;      // box
    float radius = 0.0f;      // sphere, capsule
    float halfHeight = 0.0f;  // capsule: half the distance between the centres of its caps
    int axis = 1;             // capsule: its local axis, 0, 1, 2 for X, Y, Z

    // This shape carried by a rigid pose (a shape relative to a body, placed where the body is).
    WorldShape Moved(const Vector3& position, const Quaternion& rotation) const;
    // The capsule's segment ends (the centre twice for the other kinds).
    void Segment(Vector3& a, Vector3& b) const;

    Bounds bounds() const;
    // The point itself when it is inside, otherwise the nearest point of the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    // `direction` is unit length. A ray that starts inside the shape does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
    // Whether the two shapes share a point; touching counts.
    bool Overlaps(const WorldShape& other) const;

    // Same size and kind (the pose may differ).
    bool SameDimensions(const WorldShape& other) const;
    // Bit-for-bit the same: a transform that did not change gives the same shape again.
    bool Same(const WorldShape& other) const;
};

}  // namespace engine

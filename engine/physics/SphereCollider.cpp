/*
 * Places a sphere collider in the world, and flags its shape as changed when the radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

WorldShape SphereCollider::ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = PlacedCenter(position, rotation, scale);
    s.rotation = rotation;
    // Absolute values let mirrored scales work: radius 0.5 with scale (-3, 1, 2) gives 1.5.
    float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    s.radius = std::fabs(_radius) * grow;
    return s;
}

}  // namespace engine

/*
 * Holds a box's local size and turns it into a world shape for a given placement.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    MarkShapeChanged();
}

WorldShape BoxCollider::ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = PlacedCenter(position, rotation, scale);
    s.rotation = rotation;
    Vector3 scaled = Vector3::Scale(_size, scale);
    // Size (2, -4, 1) at scale (1, 1, -3) gives half extents (1, 2, 1.5).
    s.halfExtents = Vector3(std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)) * 0.5f;
    return s;
}

}  // namespace engine

/*
 * Geometry for an axis-aligned box, worked out from its two corners. Growing goes through
 * SetMinMax, which turns the new corners back into centre and extents, and SqrDistance builds on
 * ClosestPoint.
 */
#include "engine/core/Bounds.h"

#include <ostream>

namespace engine {

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

// The two extreme corners are enough, because the other six lie between them on every axis.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 low = min();
    Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 low = min(), high = max();
    Vector3 otherLow = other.min(), otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

// Clamps each axis on its own: with x from 0 to 2, a point at x = 5 moves to 2 and one at 1 stays.
Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }

float Bounds::SqrDistance(Vector3 point) const { return (point - ClosestPoint(point)).sqrMagnitude(); }

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace engine

#pragma once
// Axis-aligned box given by its centre and half-size (extents).
#include <ostream>

#include "engine/core/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents, as game code expects.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
    constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
    constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }
    constexpr void SetMinMax(Vector3 newMin, Vector3 newMax) {
        extents = (newMax - newMin) * 0.5f;
        center = newMin + extents;
    }

    // Grows the box just enough to include the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Points on the surface are inside.
    bool Contains(Vector3 point) const;
    // Boxes that touch intersect.
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, otherwise the nearest point of the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from the box, 0 inside.
    float SqrDistance(Vector3 point) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine

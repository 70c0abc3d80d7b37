/*
 * Holds a capsule's local dimensions and turns them into a world shape; each accepted change marks
 * the shape as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Log::Error(StrCat("CapsuleCollider.SetDirection: ", value, " is not an axis; use 0 (X), 1 (Y) or 2 (Z)."));
        return;
    }
    _direction = value;
    MarkShapeChanged();
}

WorldShape CapsuleCollider::ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = PlacedCenter(position, rotation, scale);
    s.rotation = rotation;
    s.axis = _direction;
    float along = std::fabs(scale[_direction]);
    // The larger of the two cross-axis scales wins, since a capsule's section stays round.
    float across = std::max(std::fabs(scale[(_direction + 1) % 3]), std::fabs(scale[(_direction + 2) % 3]));
    s.radius = std::fabs(_radius) * across;
    // Half the straight part, without caps: radius 0.5, height 2 along Y at scale (2, 3, 1) gives
    // radius 1 and 3 - 1 = 2.
    s.halfHeight = std::max(0.0f, std::fabs(_height) * along * 0.5f - s.radius);
    return s;
}

}  // namespace engine

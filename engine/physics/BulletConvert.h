#pragma once
// Our vectors and rotations to Bullet's and back. Both sides use the same algebra (component-wise
// vectors, Hamilton quaternions, the same cross product), so the game's left-handed, Y-up frame is
// carried over component for component: handedness only decides how the axes are drawn, and angular
// velocities, torques and hinge angles keep their signs.
#include <LinearMath/btTransform.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

}  // namespace engine

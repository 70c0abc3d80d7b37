#pragma once
// Decides which Bullet objects may touch at all, before the narrow phase: never two colliders of one
// body, never two objects without a body (static against static, triggers included), only layers
// the collision matrix lets touch, and solid pairs only when one side is a dynamic body.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsBindings.h"

namespace engine {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool Allowed(const ProxyInfo& a, const ProxyInfo& b);
};

// The info of a Bullet object, or null for objects that are not ours.
inline const ProxyInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine

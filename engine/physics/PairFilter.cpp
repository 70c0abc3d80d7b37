/*
 * Answers Bullet's question whether two overlapping broad-phase boxes form a pair, and refuses
 * objects that carry no ProxyInfo.
 */
#include "engine/physics/PairFilter.h"

namespace engine {

bool PairFilter::Allowed(const ProxyInfo& a, const ProxyInfo& b) {
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    // Both sides must agree: with a on layer 3 and b on layer 4, b.touches needs bit 8 and
    // a.touches needs bit 16.
    if ((a.layers & b.touches) == 0 || (b.layers & a.touches) == 0) return false;
    if (!a.trigger && !b.trigger) {
        bool dynamicA = a.body && !a.body->kinematic;
        bool dynamicB = b.body && !b.body->kinematic;
        if (!dynamicA && !dynamicB) return false;  // nothing would move and nothing is reported
    }
    return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && Allowed(*a, *b);
}

}  // namespace engine

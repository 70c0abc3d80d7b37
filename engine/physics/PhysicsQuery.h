#pragma once
// Casts and overlaps against the world's colliders: Bullet's broad phase picks the candidates, the
// exact shapes decide. Colliders are where the last sync put them (casts sync first).
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct ColliderBinding;

class PhysicsQuery {
public:
    explicit PhysicsQuery(PhysicsWorld& world) : _world(world) {}

    // The nearest hit; `direction` need not be unit length (zero never hits).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

private:
    bool Accepts(const ColliderBinding& c, int layerMask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction triggers) const;
    // Colliders whose broad-phase boxes the ray meets.
    void RayCandidates(const Vector3& origin, const Vector3& direction, float length);

    PhysicsWorld& _world;
    std::vector<ColliderBinding*> _candidates;
};

}  // namespace engine

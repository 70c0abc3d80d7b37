/*
 * Answers casts and sphere overlaps in two passes. A query syncs the world, collects bindings from
 * Bullet's broad phase into _candidates, then filters them by layer and trigger flag and tests
 * their exact WorldShape. The candidate list is a member reused by each query, so one query must
 * not start while another is still walking it.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The broad phase walks rays no longer than this; the exact test still honours any distance.
constexpr float kLongestRay = 1e6f;
// Broad-phase boxes are tight: a hit exactly at the end of a ray must still be a candidate.
constexpr float kSlack = 0.01f;

// The solid colliders of a body share one Bullet object, so meeting its box adds them all, even
// those far from the ray; the exact test drops the misses.
void AddColliders(const btCollisionObject* object, std::vector<ColliderBinding*>& out) {
    const ProxyInfo* info = InfoOf(object);
    if (!info) return;
    if (info->collider) {
        out.push_back(info->collider);
    } else if (info->body) {
        out.insert(out.end(), info->body->solids.begin(), info->body->solids.end());
    }
}

struct RayVisitor : btBroadphaseRayCallback {
    std::vector<ColliderBinding*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        AddColliders(static_cast<const btCollisionObject*>(proxy->m_clientObject), *out);
        return true;
    }
};

struct BoxVisitor : btBroadphaseAabbCallback {
    std::vector<ColliderBinding*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        AddColliders(static_cast<const btCollisionObject*>(proxy->m_clientObject), *out);
        return true;
    }
};

Rigidbody* BodyOf(const ColliderBinding& c) { return c.body ? c.body->rb : nullptr; }

// Refuses a zero direction, a negative or NaN distance, and a direction with an infinite or NaN
// component, which makes the sum non-finite. An infinite distance passes.
bool ValidRay(const Vector3& direction, float maxDistance, Vector3& unit) {
    unit = direction.normalized();
    return unit != Vector3::zero && maxDistance >= 0.0f && std::isfinite(unit.x + unit.y + unit.z);
}

}  // namespace

bool PhysicsQuery::HitTriggers(QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::UseGlobal) return _world.queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

bool PhysicsQuery::Accepts(const ColliderBinding& c, int layerMask, bool hitTriggers) const {
    if (c.trigger && !hitTriggers) return false;
    // The range check keeps the shift count below 32. Mask 36 accepts layer 5, as 36 >> 5 is 1.
    return PhysicsLayers::InRange(c.layer) && ((static_cast<unsigned>(layerMask) >> c.layer) & 1u);
}

void PhysicsQuery::RayCandidates(const Vector3& origin, const Vector3& direction, float length) {
    _candidates.clear();
    // Cutting an infinite distance down keeps the end point computed below finite.
    length = std::min(length, kLongestRay) + kSlack;
    RayVisitor visitor;
    visitor.out = &_candidates;
    btVector3 dir = ToBt(direction);
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse instead of a division by zero. Direction (0, 0, -1)
        // gives an inverse of -1 and a sign of 1 on z, and signs of 0 on x and y.
        visitor.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        visitor.m_signs[i] = visitor.m_rayDirectionInverse[i] < 0.0f;
    }
    // Measured along the direction, so this equals the distance only because callers pass a unit
    // vector.
    visitor.m_lambda_max = length;
    _world.scene().broadphase().rayTest(ToBt(origin), ToBt(origin + direction * length), visitor);
}

bool PhysicsQuery::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    Vector3 dir;
    if (!ValidRay(direction, maxDistance, dir)) return false;
    _world.SyncTransforms();
    RayCandidates(origin, dir, maxDistance);
    bool hitTriggers = HitTriggers(triggers);
    const ColliderBinding* best = nullptr;
    float bestDistance = 0.0f;
    Vector3 bestNormal;
    for (const ColliderBinding* c : _candidates) {
        float distance;
        Vector3 normal;
        if (!Accepts(*c, layerMask, hitTriggers) || !c->shape.Raycast(origin, dir, maxDistance, distance, normal))
            continue;
        // Equal distances go to the older collider, so results do not depend on the tree's shape.
        if (best && (distance > bestDistance || (distance == bestDistance && c->id > best->id))) continue;
        best = c;
        bestDistance = distance;
        bestNormal = normal;
    }
    // On a miss the caller's hit is left as it was.
    if (best && hit)
        *hit = RaycastHit(best->collider, BodyOf(*best), origin + dir * bestDistance, bestNormal, bestDistance);
    return best != nullptr;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vector3 dir;
    if (!ValidRay(direction, maxDistance, dir)) return hits;
    _world.SyncTransforms();
    RayCandidates(origin, dir, maxDistance);
    bool hitTriggers = HitTriggers(triggers);
    for (const ColliderBinding* c : _candidates) {
        float distance;
        Vector3 normal;
        if (Accepts(*c, layerMask, hitTriggers) && c->shape.Raycast(origin, dir, maxDistance, distance, normal))
            hits.emplace_back(c->collider, BodyOf(*c), origin + dir * distance, normal, distance);
    }
    // Hits at equal distance keep the broad phase's order; there is no tie-break by id as in
    // Raycast.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsQuery::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    // Written as a negated comparison so that a NaN radius is refused too. Radius 0 is allowed and
    // tests a point.
    if (!(radius >= 0.0f)) return found;
    _world.SyncTransforms();
    _candidates.clear();
    BoxVisitor visitor;
    visitor.out = &_candidates;
    btVector3 r(radius + kSlack, radius + kSlack, radius + kSlack);
    // The box also covers corners the sphere does not reach, so OverlapsSphere has the last word.
    _world.scene().broadphase().aabbTest(ToBt(center) - r, ToBt(center) + r, visitor);
    bool hitTriggers = HitTriggers(triggers);
    for (const ColliderBinding* c : _candidates)
        if (Accepts(*c, layerMask, hitTriggers) && c->shape.OverlapsSphere(center, radius))
            found.push_back(c->collider);
    return found;
}

}  // namespace engine

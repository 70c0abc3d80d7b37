/*
 * Forwards static physics calls to the current engine's PhysicsWorld: settings go to the world
 * itself, casts and overlaps to its PhysicsQuery. The world is looked up again on each call, so
 * nothing is cached here when engines come and go. Without a world, an error naming the call is
 * logged and the caller gets a neutral result, such as false, an empty list or a default setting.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld* World(const char* call) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Error(StrCat("Physics::", call, " needs a running engine; create an engine::Engine first."));
    return world;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* world = World("gravity");
    return world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value) {
    if (PhysicsWorld* world = World("SetGravity")) world->SetGravity(value);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = World("queriesHitTriggers");
    return world ? world->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* world = World("SetQueriesHitTriggers")) world->SetQueriesHitTriggers(value);
}

// Goes through the world rather than straight to its layers, because the world also marks its
// colliders dirty so that existing pairs are filtered again.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision")) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    return world && world->layers().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    // The null hit tells the query that just the yes or no is wanted.
    return world && world->query().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    return world && world->query().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("RaycastAll");
    return world ? world->query().RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                 : std::vector<RaycastHit>{};
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    // The other overload needs somewhere to write its hit; this one is dropped.
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Linecast");
    Vector3 along = end - start;
    float length = along.magnitude();
    // Two equal points have no direction, and dividing by their length of 0 would give NaN. From
    // (0, 0, 0) to (0, 0, 5) the length is 5, so the ray runs along (0, 0, 1) for at most 5.
    if (!world || length <= 0.0f) return false;
    return world->query().Raycast(start, along / length, length, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("OverlapSphere");
    return world ? world->query().OverlapSphere(position, radius, layerMask, triggers) : std::vector<Collider*>{};
}

}  // namespace engine

#pragma once
// The Bullet side of colliders, bodies and joints, owned by the PhysicsWorld. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class Joint;
class Rigidbody;
struct BodyBinding;
struct ColliderBinding;

// What the pair filter and the contact gathering know of a Bullet object (its user pointer).
struct ProxyInfo {
    BodyBinding* body = nullptr;          // the body the object moves with, if any
    ColliderBinding* collider = nullptr;  // the collider of an object of its own; null for a body's object
    uint32_t layers = 0;                  // layer bits of its colliders
    uint32_t touches = 0;                 // layers those colliders may touch
    bool trigger = false;
};

// The behaviours of an object that hear contacts, kept while the object's components stay the same:
// an added component changes the count, a destroyed one (anywhere) the world's epoch.
struct ListenerCache {
    std::vector<Ref<Behaviour>> list;
    uint32_t objectId = 0;
    size_t components = 0;
    uint64_t epoch = ~0ull;
};

struct ColliderBinding {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint32_t id = 0;              // the collider's instance id: pairs are keyed on it
    size_t index = 0;             // place in the world's list
    BodyBinding* body = nullptr;  // the body it belongs to
    uint32_t parentId = ~0u;      // the transform's parent when attached, to notice re-parenting
    int layer = 0;
    bool trigger = false;
    bool dirty = true;       // Bullet shape or object to rebuild before the next step
    uint64_t seenStamp = 0;  // the transform's change stamp and the shape version at the last
    uint32_t seenShape = 0;  //   full read; while both hold, the collider has not moved
    bool seen = false;
    WorldShape shape;  // in the world, as of the last sync or step
    WorldShape local;  // relative to the body's pose, when on a body
    std::unique_ptr<btCollisionShape> btShape;
    // Its own Bullet object: every collider without a body, and triggers on a body (moved with it).
    // Solid colliders on a body are children of the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    ProxyInfo info;
    ListenerCache ownListeners, bodyListeners;
};

struct BodyBinding {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the body has several solids or an offset one
    btEmptyShape empty;                         // when it has none
    std::vector<ColliderBinding*> solids;       // its solid colliders, in attach order
    std::vector<ColliderBinding*> triggers;     // its trigger colliders
    ProxyInfo info;
    bool dirty = true;  // colliders, mass, kinematic flag or constraints changed
    bool inWorld = false;
    bool kinematic = false;  // as built
    Vector3 syncedPosition;  // the transform's pose as last read or written, to notice the game moving it
    Quaternion syncedRotation;
    Vector3 velocityBefore;     // linear velocity before the step, for collision reports
    float dampingStep = -1.0f;  // the step the Bullet damping was worked out for
    bool fresh = true;          // not stepped yet: a kinematic body's first pose is a placement, not a move
    bool moveApplied = false;   // a kinematic MovePosition/MoveRotation went into this step
    Vector3 movedPosition;
    Quaternion movedRotation;
};

struct JointBinding {
    Joint* joint = nullptr;
    size_t index = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyBinding* a = nullptr;  // the joint's own body
    BodyBinding* b = nullptr;  // the connected body, null for the world
    bool dirty = true;
};

// A Bullet shape with the dimensions of a placed shape (its pose is set on the object or the child).
std::unique_ptr<btCollisionShape> BuildBulletShape(const WorldShape& shape);

}  // namespace engine

#pragma once
// The Bullet world and the objects of the bindings in it: building, placing and removing them, and
// the single step. Knows nothing of components beyond the values it is handed.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsBindings.h"

namespace engine {

// What a body is built from (read off its Rigidbody by the world).
struct BodySettings {
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    Vector3 linearFactor = Vector3::one;  // 0 on frozen world axes
    Vector3 angularFactor = Vector3::one;
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *_world; }
    btCollisionDispatcher& dispatcher() { return *_dispatcher; }
    btBroadphaseInterface& broadphase() { return *_broadphase; }
    void SetGravity(const Vector3& gravity);

    // A new Bullet shape from the collider's dimensions, and its own object when it needs one
    // (no body, or a trigger on a body); a solid on a body loses its own object.
    void BuildCollider(ColliderBinding& c);
    // Moves the collider's own object to its placed shape.
    void PlaceCollider(ColliderBinding& c);
    void TakeOut(ColliderBinding& c);

    // Shape, mass, flags and filter info from the body's colliders and settings; back into the world.
    void BuildBody(BodyBinding& b, const BodySettings& settings);
    void TakeOut(BodyBinding& b);
    // Bullet's damping for drag per second applied as (1 - drag * step) each step.
    static void ApplyDrag(btRigidBody& body, float drag, float angularDrag, float step);

    void AddConstraint(JointBinding& j, bool collideConnected);
    void RemoveConstraint(JointBinding& j);

    // Exactly one Bullet step of dt: the engine's fixed step is the only clock.
    void Step(float dt);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    PairFilter _filter;
    Vector3 _gravity;
};

}  // namespace engine

#pragma once
// The engine's physics: one Bullet world stepped inside each fixed step, after FixedUpdate. A step:
// bring Bullet up to date with the components and transforms (static colliders and kinematic
// bodies are read from their transforms; forces and moves are applied), step Bullet once, write
// dynamic bodies back to their transforms, then send the trigger and collision callbacks gathered
// from the step. No callback runs inside the solver.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class BulletScene;
class Collider;
class Engine;
class Joint;
class PhysicsQuery;
class Rigidbody;
struct BodyBinding;
struct ColliderBinding;
struct JointBinding;

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's world, made on first use; null without an engine.
    static PhysicsWorld* Current();

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::FixedStep); }
    void Run(FrameStage stage) override;
    // One physics step of `dt` seconds (the fixed step runs this with Time::fixedDeltaTime()).
    void Simulate(float dt);

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& value);
    // Whether casts hit triggers when they ask for the global setting (true by default).
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { _queriesHitTriggers = value; }
    PhysicsLayers& layers() { return _layers; }
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // Brings Bullet up to date with the transforms without stepping (casts call it first).
    void SyncTransforms();
    PhysicsQuery& query() { return *_query; }

    // ---- used by the components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void OnColliderFlagsChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Mass, kinematic flag, gravity or constraints changed: the body is rebuilt before the next step.
    void OnBodyChanged(Rigidbody& body);
    void OnDragChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // Enabled on an active object and known to the world.
    bool Contains(const Collider& collider) const;
    ColliderBinding* BindingOf(const Collider& collider) const;

    void OnObjectDestroyed(Object& object) override;

    // ---- used by the queries
    BulletScene& scene() { return *_scene; }

private:
    void Sync(float dt, bool forStep);
    void ResolveAttachments();
    void Attach(ColliderBinding& c, BodyBinding* body);
    BodyBinding* FindBody(const Collider& collider) const;
    void SyncCollider(ColliderBinding& c);
    void Rebuild(ColliderBinding& c);
    void Teleport(BodyBinding& b, const Vector3& position, const Quaternion& rotation);
    void SyncBody(BodyBinding& b, float dt, bool forStep);
    void ApplyPending(BodyBinding& b, float dt);
    void PlaceBodyColliders(BodyBinding& b);
    void BuildBody(BodyBinding& b);
    void BuildJoint(JointBinding& j);
    void SyncJoints(float dt);
    void WriteBack();
    void RefreshInfo(ColliderBinding& c);
    void Unlist(ColliderBinding& c);

    Engine& _engine;
    PhysicsLayers _layers;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    std::unique_ptr<BulletScene> _scene;
    std::unique_ptr<PhysicsQuery> _query;
    ContactTracker _contacts;
    ContactDispatch _dispatch;
    std::vector<ContactEvent> _events;
    std::vector<std::unique_ptr<ColliderBinding>> _colliders;
    std::vector<std::unique_ptr<BodyBinding>> _bodies;
    std::vector<std::unique_ptr<JointBinding>> _joints;
    bool _aabbsStale = false;  // bodies moved in a step since the boxes were refreshed
    bool _stepping = false;
};

}  // namespace engine

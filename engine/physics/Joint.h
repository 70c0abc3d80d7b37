#pragma once
// Base of the joints: ties this object's Rigidbody to `connectedBody`, or to the world when it has
// none (also once the connected body is destroyed). The rest pose is the pose the two bodies have
// when the joint is built, at the next fixed step after it is enabled or changed.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointBinding;

class Joint : public Behaviour {
public:
    Joint() = default;
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // In the local space of this object's transform.
    const Vector3& anchor() const { return _anchor; }
    void SetAnchor(const Vector3& value);
    const Vector3& axis() const { return _axis; }
    void SetAxis(const Vector3& value);
    // Whether the two bodies still collide with each other (off by default).
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool value);
    // Kept as set; Bullet's solver has no per-joint mass scaling, so they do not change the motion.
    float massScale() const { return _massScale; }
    void SetMassScale(float value) { _massScale = value; }
    float connectedMassScale() const { return _connectedMassScale; }
    void SetConnectedMassScale(float value) { _connectedMassScale = value; }

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet constraint between `own` (this object's body) and `other` (the connected body or a
    // fixed world body). The frames are in each body's space; a hinge turns about their Z axis.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& frameOwn,
                                                                const btTransform& frameOther) = 0;
    // Motor and limit values, applied before every step.
    virtual void ApplySettings(btTypedConstraint&, float /*step*/) {}

protected:
    // Anchor, axis or bodies changed: the constraint is built again before the next step.
    void Rebuild();
    // The built constraint, or null before the first step or without a body.
    btTypedConstraint* constraint() const;

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _axis = Vector3::right;
    bool _enableCollision = false;
    float _massScale = 1.0f;
    float _connectedMassScale = 1.0f;
    PhysicsWorld* _world = nullptr;
    JointBinding* _binding = nullptr;
};

}  // namespace engine

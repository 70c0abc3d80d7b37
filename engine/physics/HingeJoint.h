#pragma once
// Lets this body turn about `axis` through `anchor` relative to the connected body (or the world).
// Angles are in degrees, positive as Quaternion::AngleAxis turns about the axis.
#include "engine/physics/Joint.h"

namespace engine {

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // the most torque it may use; below 0 counts as 0
    bool freeSpin = false;        // kept as set; the motor always brakes towards its target
};

struct JointLimits {
    float min = 0.0f;  // degrees, within -180..180
    float max = 0.0f;
    float bounciness = 0.0f;         // kept as set
    float bounceMinVelocity = 0.2f;  // kept as set
    float contactDistance = 0.0f;    // kept as set
};

class HingeJoint : public Joint {
public:
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool value) { _useMotor = value; }
    const JointMotor& motor() const { return _motor; }
    void SetMotor(const JointMotor& value) { _motor = value; }
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool value) { _useLimits = value; }
    const JointLimits& limits() const { return _limits; }
    void SetLimits(const JointLimits& value) { _limits = value; }

    // The angle from the rest pose, in -180..180; 0 until the joint is built.
    float angle() const;
    // Degrees per second about the axis, relative to the connected body.
    float velocity() const;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                        const btTransform& frameOwn,
                                                        const btTransform& frameOther) override;
    void ApplySettings(btTypedConstraint& constraint, float step) override;

private:
    bool _useMotor = false;
    JointMotor _motor;
    bool _useLimits = false;
    JointLimits _limits;
};

}  // namespace engine

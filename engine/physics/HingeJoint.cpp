/*
 * Translates the motor and limit settings to a Bullet hinge and reads its angle and speed back,
 * converting between degrees here and radians there. The setters only store values; ApplySettings
 * hands them to the constraint, so a change needs no rebuild.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Mathf.h"

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& frameOwn,
                                                                const btTransform& frameOther) {
    // Bullet measures the hinge angle of `own` relative to `other`, as the engine's angle is.
    return std::make_unique<btHingeConstraint>(own, other, frameOwn, frameOther, false);
}

void HingeJoint::ApplySettings(btTypedConstraint& constraint, float step) {
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    float force = std::max(0.0f, _motor.force);
    // Bullet limits a hinge motor by impulse per step, not torque, hence the product: a force of
    // 10 with a step of 0.02 allows 0.2.
    hinge.enableAngularMotor(_useMotor, _motor.targetVelocity * Mathf::Deg2Rad, force * step);
    if (_useMotor && _motor.targetVelocity != 0.0f) {
        // A driven hinge never falls asleep.
        hinge.getRigidBodyA().activate();
        hinge.getRigidBodyB().activate();
    }
    if (_useLimits) {
        // The limits may come in either order and are clamped after sorting: min 90 and max -200
        // give -180 to 90.
        float low = std::clamp(std::min(_limits.min, _limits.max), -180.0f, 180.0f);
        float high = std::clamp(std::max(_limits.min, _limits.max), -180.0f, 180.0f);
        hinge.setLimit(low * Mathf::Deg2Rad, high * Mathf::Deg2Rad);
    } else {
        hinge.setLimit(1.0f, -1.0f);  // a lower end above the upper one means free
    }
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint::velocity() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return 0.0f;
    // Column 2 is the frame's Z axis, the one a hinge turns about, rotated from the own body's
    // space into the world's.
    btVector3 axis = hinge->getRigidBodyA().getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    btVector3 relative = hinge->getRigidBodyA().getAngularVelocity() - hinge->getRigidBodyB().getAngularVelocity();
    return relative.dot(axis) * Mathf::Rad2Deg;
}

}  // namespace engine

/*
 * Caches the hinge joint and its motor settings at start, then changes only the target velocity in
 * each physics step.
 */
#include "templates/runner/HingeDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Scripts::Runner {

void HingeDoor::Start() {
    engine::HingeJoint* joint = GetComponent<engine::HingeJoint>();
    if (!joint) {
        engine::Log::Error("HingeDoor: no HingeJoint on the door's object; add one. The door does not close itself.");
        return;
    }
    _hingeJoint = joint;
    _jointMotor = joint->motor();
}

void HingeDoor::FixedUpdate() {
    engine::HingeJoint* joint = _hingeJoint.Get();
    if (!joint) return;
    _angle = joint->angle();
    _velocity = joint->velocity();
    // The minus sign drives against the opening: an angle of 30 with closingFactor 2 gives a
    // target of -60.
    _jointMotor.targetVelocity = closingFactor * -_angle;
    joint->SetMotor(_jointMotor);
}

}  // namespace Game::Scripts::Runner

#pragma once
// A door on a hinge that closes itself: every physics step its motor drives it back towards the
// rest angle, faster the further it is pushed open.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"

namespace Game::Scripts::Runner {

class HingeDoor : public engine::Behaviour {
public:
    float closingFactor = 2.0f;
    engine::Ref<engine::HingeJoint> _hingeJoint;
    engine::JointMotor _jointMotor;
    float _velocity = 0.0f;
    float _angle = 0.0f;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Game::Scripts::Runner

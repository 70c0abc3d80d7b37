#pragma once
// Pins its object to a target's world position after every frame's movement. At start it may
// leave its parent, reset its scale and zero its world rotation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/buildings/machine/MachineInterfaces.h"

namespace Game::Scripts {

class TransformFollower : public engine::Behaviour, public ITransformFollower {
public:
    engine::Ref<engine::Transform> target;
    bool setVectorOne = false;
    bool setRotationZero = false;
    bool setParentNull = true;

    void Start() override;
    void LateUpdate() override { SetPosition(); }
    // Copies the target's world position.
    virtual void SetPosition();
    // The machine line hands its sauce workers' followers their targets.
    void SetTarget(engine::Transform* newTarget) override { target = newTarget; }
};

}  // namespace Game::Scripts

#pragma once
// Pins its object to a target's world position after every frame's movement. At start it may
// leave its parent, reset its scale and zero its world rotation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

class TransformFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    bool setVectorOne = false;
    bool setRotationZero = false;
    bool setParentNull = true;

    void Start() override;
    void LateUpdate() override { SetPosition(); }
    // Copies the target's world position.
    virtual void SetPosition();
};

}  // namespace Game::Scripts

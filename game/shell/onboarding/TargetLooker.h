#pragma once
// Turns the player arrow along the line from its target to itself, after the frame's movement.
// Without a target it looks away from the level's main camera.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class TargetLooker : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;

    void Start() override { FindTarget(); }
    void LateUpdate() override;
    // The current level's main camera, when no target is set.
    void FindTarget();
};

}  // namespace Game::Scripts

#pragma once
// Hands the player's input strength to an animator's "Magnitude" after every frame.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class PlayerBrain;

class PlayerMagnitudeChecker : public engine::Behaviour {
public:
    static const int Magnitude;

    engine::Ref<PlayerBrain> playerBrain;
    engine::Ref<engine::Animator> animator;

    void LateUpdate() override;
};

}  // namespace Game::Scripts

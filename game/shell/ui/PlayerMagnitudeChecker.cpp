/*
 * Copies inputMagnitude from the player's brain into the animator in LateUpdate, after the frame's
 * Update calls, and skips the frame when either reference is unset.
 */
#include "game/shell/ui/PlayerMagnitudeChecker.h"

#include "game/characters/player/PlayerBrain.h"

namespace Game::Scripts {

const int PlayerMagnitudeChecker::Magnitude = engine::Animator::StringToHash("Magnitude");

void PlayerMagnitudeChecker::LateUpdate() {
    PlayerBrain* brain = playerBrain.Get();
    engine::Animator* target = animator.Get();
    if (brain && target) target->SetFloat(Magnitude, brain->inputMagnitude);
}

}  // namespace Game::Scripts

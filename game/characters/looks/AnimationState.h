/*
 * The poses a character can be given; CharacterAnimator turns each into a velocity.
 */
#pragma once

namespace Game::Scripts {

enum class AnimationState { Idle = 0, Run = 1, Walk = 2, Sleep = 3 };

}  // namespace Game::Scripts

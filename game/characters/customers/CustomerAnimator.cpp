#include "game/characters/customers/CustomerAnimator.h"

#include <algorithm>

namespace Game::Scripts {

void CustomerAnimator::SetAnimatorSpeed(float v) { SetVelocity(std::min(v, 1.0f) * velocityMultiplier); }

void CustomerAnimator::SetIsCarrying(bool state) { SetBool(IsCarrying, state); }

void CustomerAnimator::GetRandomModel() {}

}  // namespace Game::Scripts

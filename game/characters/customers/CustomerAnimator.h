#pragma once
// A customer's animation front: its named triggers, the customer animation state, and the drink
// that goes into the hand, onto the table and away again.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterAnimator.h"

namespace Game::Scripts {

class CustomerAnimator : public CharacterAnimator {
public:
    float velocityMultiplier = 1.0f;

    // "Velocity" = min(v, 1) x velocityMultiplier.
    void SetAnimatorSpeed(float v);
    void SetIsCarrying(bool state);
    // Takes the look's animator when the customer has a look to choose.
    void GetRandomModel();
};

}  // namespace Game::Scripts

#pragma once
// The seasonal customer model: a pooled copy that the random customer look attaches to a customer.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/customers/CustomerInterfaces.h"

namespace Game::Scripts {

class HalloweenCharacterController : public engine::Behaviour, public IHalloweenCharacter {
public:
    engine::Ref<engine::Animator> animatorRef;  // the model's animator
    engine::Ref<engine::Transform> hand;

    engine::Animator* animator() const override { return animatorRef.Get(); }
    // Shown, under the customer, at its origin and unturned.
    void Init(engine::Transform& customer) override;
};

}  // namespace Game::Scripts

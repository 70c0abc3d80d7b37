#pragma once
// A customer's animation front: its named triggers, the customer animation state, and the drink
// that goes into the hand, onto the table and away again.
#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/customers/CustomerAnimationState.h"
#include "game/characters/looks/CharacterAnimator.h"

namespace Game::Scripts {

class RandomCustomer;
class RandomModelOpener;

class CustomerAnimator : public CharacterAnimator {
public:
    CustomerAnimationState state = CustomerAnimationState::Idle;
    engine::Ref<RandomCustomer> randomCustomer;
    engine::Ref<RandomModelOpener> randomModelOpener;
    engine::Ref<engine::Transform> myHand;
    float velocityMultiplier = 1.0f;

    void GetRandomModel();
    // "Velocity" = min(v, 1) x velocityMultiplier.
    void SetAnimatorSpeed(float v) { SetVelocity(std::min(v, 1.0f) * velocityMultiplier); }
    void SetIsCarrying(bool state);
    void GetRandomIdle(bool forceClap);
    void AnyStopTrigger(bool forceClap);
    void SetSitting(bool useParty);
    void SetSitTable(bool useParty);
    void SetSitNormal(bool useParty);
    void DanceTrigger();
    void EatTrigger();
    void BlowTrigger();
    void Move();
    void FinishEat();
    void WalkVelocity() { SetVelocity(0.5f); }
    void StopVelocity() { SetVelocity(0.0f); }
    void ForceWalking();
    void DrinkRun();
    void DrinkPlace(engine::Transform& place, engine::Transform& plt);
    void DrinkRemove();
    void ResetDrink();
    void OnEnvironmentChanged() override;
    // A kept road customer's animation as new: parameters and state back to their defaults, no
    // drink in hand. Its look stays the one it was dressed in.
    void ResetForReuse();

    engine::Transform* heldDrink() const { return _temp.Get(); }

private:
    void Fire(std::string_view trigger, CustomerAnimationState next);
    engine::Ref<engine::Transform> _temp;
};

}  // namespace Game::Scripts

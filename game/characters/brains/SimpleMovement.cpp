/*
 * Performs one walk and is enabled only while it lasts: OnTriggered switches the component on,
 * LateUpdate steers until the target is near, and Arrive does the seating, opens the reception and
 * switches it off again.
 */
#include "game/characters/brains/SimpleMovement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/looks/CharacterAnimator.h"

namespace Game::Scripts {

void SimpleMovement::OnTriggered(engine::Transform* target) {
    SetEnabled(true);
    // Detached first, so that a moving parent no longer carries the walker along.
    transform()->SetParent(nullptr);
    destination = target;
    if (auto* animator = characterAnimator.Get()) animator->SetTrigger("Move");
}

void SimpleMovement::LateUpdate() {
    engine::NavMeshAgent* a = agent.Get();
    engine::Transform* to = destination.Get();
    if (!a || !to) return;
    // Capped at 1 for the animator: an agent speed of 3.5 is passed as 1, a speed of 0.6 as 0.6.
    if (auto* animator = characterAnimator.Get()) animator->SetVelocity(std::min(a->speed(), 1.0f));
    a->SetDestination(to->position());
    if (engine::Vector3::Distance(transform()->position(), to->position()) < 0.2f) Arrive();
}

void SimpleMovement::Arrive() {
    // The agent goes off before the tweens start, or both would move the same transform.
    if (auto* a = agent.Get()) a->SetEnabled(false);
    if (engine::Transform* seat = snapPoint.Get()) transform()->SetParent(seat);
    engine::DOLocalMove(*transform(), engine::Vector3::zero, 0.3f);
    engine::DOLocalRotate(*transform(), engine::Vector3::zero, 0.3f);
    if (ICafeReception* reception = cafeReception.Get()) {
        if (auto* zone = reception->snapZone()) {
            zone->DisableZone();
            zone->DisableCurrencyContainer();
        }
        if (ICafeCustomerManager* cafe = reception->cafeCustomerManager()) cafe->SetReceptionState(true);
    } else {
        engine::Log::Error("SimpleMovement: cafeReception is not set; the reception does not open.");
    }
    if (auto* animator = characterAnimator.Get()) animator->SetVelocity(0.0f);
    // Stops LateUpdate, so the arrival runs once per trigger.
    SetEnabled(false);
}

}  // namespace Game::Scripts

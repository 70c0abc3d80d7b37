/*
 * Adds physics and a once-per-reset interaction flag to a level item, turning it from a weightless
 * trigger into a solid, falling body on a crash and back again on a reset.
 */
#include "minigames/motorbike/MotorInteractable.h"

namespace Game::Scripts {

void MotorInteractable::InitItem(MotorMiniGameManager& owner) {
    // The follower is off before the base class records the start pose.
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
    MotorLevelItem::InitItem(owner);
}

void MotorInteractable::ResetItem() {
    MotorLevelItem::ResetItem();
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
    }
    if (engine::Collider* c = col.Get()) c->SetIsTrigger(true);
    isInteracted = false;
    // Brings back an item that was deactivated since the last reset.
    gameObject()->SetActive(true);
}

void MotorInteractable::SetCrashed(engine::Vector3 force, bool setCrash) {
    if (!setCrash) return;
    if (engine::Collider* c = col.Get()) c->SetIsTrigger(false);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddRelativeForce(force, engine::ForceMode::Impulse);
    }
}

}  // namespace Game::Scripts

/*
 * Switches a rig between animated and limp by toggling its bodies, colliders and animator
 * together. SetRagdoll relies on the pose and lists that GetRagdollComponents stores, so the
 * capture must be done with the model in its rest pose.
 */
#include "minigames/motorbike/RagdollController.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void RagdollController::SetRagdoll(bool isEnabled, engine::ForceMode mode, engine::Vector3 force) {
    engine::Transform* model = modelTransform.Get();
    if (!isEnabled) {
        if (setAnimator)
            if (engine::Animator* a = animator.Get()) a->Rebind();
        if (setRotation && model) model->SetLocalRotation(localRt);
    }
    // Done in both directions, so a fall also starts from the stored position.
    if (model) model->SetLocalPosition(startPosition);
    for (const auto& ref : ragdollRigidbodies)
        if (engine::Rigidbody* body = ref.Get()) body->SetIsKinematic(!isEnabled);
    for (const auto& ref : ragdollColliders)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(isEnabled);
    // Comes after the bodies stop being kinematic, since a kinematic body ignores forces.
    if (isEnabled)
        if (engine::Rigidbody* body = forceRb.Get()) body->AddRelativeForce(force, mode);
    // The animator is off while the rig is limp, or it would overwrite the pose that physics
    // gives.
    if (setAnimator)
        if (engine::Animator* a = animator.Get()) a->SetEnabled(!isEnabled);
}

void RagdollController::GetRagdollComponents() {
    if (engine::Transform* model = modelTransform.Get()) {
        localRt = model->localRotation();
        startPosition = model->localPosition();
    }
    ragdollColliders.clear();
    ragdollRigidbodies.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        ragdollColliders.emplace_back(c);
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        ragdollRigidbodies.emplace_back(body);
    }
}

// Scales the current masses, so calls add up: 2 applied twice makes them four times as heavy.
void RagdollController::MultiplyMass(float value) {
    if (value < 0.1f) return;
    for (const auto& ref : ragdollRigidbodies)
        if (engine::Rigidbody* body = ref.Get()) body->SetMass(body->mass() * value);
}

}  // namespace Game::Scripts

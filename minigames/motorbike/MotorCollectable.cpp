/*
 * Handles the physics and return of road pickups, which come in two kinds told apart by
 * _isPoolObject. Pooled ones go back to the object pool, while those placed in the level are only
 * switched off and can be reset to their starting pose.
 */
#include "minigames/motorbike/MotorCollectable.h"

#include "framework/core/pools/ZObjectPool.h"

namespace Game::Scripts {

void MotorCollectable::InitItem(MotorMiniGameManager& owner) {
    // Raised once, so the raised pose is the one every reset returns to.
    transform()->SetPosition(transform()->position() + groundOffset);
    MotorInteractable::InitItem(owner);
}

void MotorCollectable::ResetItem() {
    if (_isPoolObject)
        PoolReset();
    else
        MotorInteractable::ResetItem();
    StopPhysics();
}

// Sets the flag that sends later resets to the pool. The follower is switched off, and the item
// counts as already interacted with from the start.
void MotorCollectable::SetAsPoolObject() {
    _isPoolObject = true;
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
    isInteracted = true;
}

void MotorCollectable::PoolReset() {
    if (!_isPoolObject) return;
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    if (engine::Collider* c = col.Get()) c->SetIsTrigger(true);
    isInteracted = true;
    // Activity, parent and scale are restored before the pool takes the object, so nothing the
    // last use did to them is carried into the next.
    gameObject()->SetActive(true);
    transform()->SetParent(nullptr);
    transform()->SetLocalScale(engine::Vector3::one);
    if (auto* pool = ZorvStudio::ZObjectPool::Instance()) pool->DestroyObject(gameObject());
}

void MotorCollectable::TrySendingPool() {
    if (_isPoolObject) {
        if (auto* pool = ZorvStudio::ZObjectPool::Instance()) pool->DestroyObject(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
    if (engine::Collider* c = col.Get()) c->SetIsTrigger(true);
    if (engine::Rigidbody* body = rb.Get()) body->SetUseGravity(false);
    StopPhysics();
}

// Clears both velocities, so motion from an earlier push does not carry over when the item is used
// again.
void MotorCollectable::StopPhysics() {
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
}

void MotorCollectable::PlayParticle() {
    for (const auto& ref : particles)
        if (engine::ParticleSystem* p = ref.Get()) p->Play();
}

}  // namespace Game::Scripts

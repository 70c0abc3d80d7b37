/*
 * Runs one ground pickup through its pooled life. Enabling it restarts its animation and gives the
 * model parent a new random tilt. OnCollected prepares it for the magnet's flight, and ResetItem
 * clears value and pose before handing it to the pool. The two share the collected flag, which one
 * sets and the other clears.
 */
#include "game/carrying/items/SimpleItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/MyPooling.h"
#include "game/carrying/IAnimatedMesh.h"

namespace ZorvStudio::ArcadeIdleSystem {

void SimpleItem::OnEnable() {
    PlayAnim();
    SetRandomRotation();
}

void SimpleItem::PlayAnim() {
    if (auto* mesh = dynamic_cast<IAnimatedMesh*>(animatedMesh.Get())) mesh->Play("rotate", true);
}

void SimpleItem::SetRandomRotation() {
    engine::Transform* t = folder.Get();
    if (!t) return;
    // With the default limits, x falls between -20 and 20 degrees and z between -17 and 17; the
    // limit's y component serves the z axis.
    const float a = engine::Random::Range(-randomRotationXZ.x, randomRotationXZ.x);
    const float b = engine::Random::Range(-randomRotationXZ.y, randomRotationXZ.y);
    t->SetRotation(engine::Quaternion::Euler(engine::Vector3(a, 0.0f, b)));
}

void SimpleItem::UseNormalModel(bool state) {
    if (engine::Renderer* r = modelRenderer.Get()) r->sharedMaterial = state ? defaultMaterial : goldMaterial;
}

void SimpleItem::SetCollider(bool state) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(state);
}

void SimpleItem::SetTrailRenderer(bool state) {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->enabled = state;
}

void SimpleItem::OnCollected() {
    _isBeingCollected = true;
    SetTrailRenderer(true);
    SetCollider(false);
    engine::Tweens::KillByTarget(transform());
}

void SimpleItem::ResetItem() {
    _isBeingCollected = false;
    value = 0;
    // Stopped before the pose is reset, or a running tween could write over it.
    engine::Tweens::KillByTarget(transform());
    if (engine::Transform* t = folder.Get()) t->SetLocalRotation(engine::Quaternion::identity);
    MyPooling* pool = MyPooling::Instance();
    engine::Transform* t = transform();
    t->SetParent(pool ? pool->transform() : nullptr);
    t->SetPosition(engine::Vector3::zero);
    t->SetLocalScale(engine::Vector3::one);
    t->SetRotation(engine::Quaternion::identity);
    SetCollider(false);
    gameObject()->SetActive(false);
    SetTrailRenderer(rendererStateOnReset);
    // Handed over last, once reset and inactive, under its currency's id or a default
    // PickupCurrency if it has none.
    if (pool) pool->ToPool(*this, pickupCurrency());
}

}  // namespace ZorvStudio::ArcadeIdleSystem

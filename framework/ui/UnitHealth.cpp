/*
 * Trigger and collision contacts both end in TakeHitFrom, which subtracts the dealer's amount and
 * then raises the events.
 */
#include "framework/ui/UnitHealth.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/ui/DamageDealer.h"

namespace ZorvStudio {

void UnitHealth::Start() {
    if (resetHP) HP = startingHP;
}

void UnitHealth::OnTriggerEnter(engine::Collider& other) { TakeHitFrom(other.gameObject()); }

void UnitHealth::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Collider* other = collision.collider()) TakeHitFrom(other->gameObject());
}

void UnitHealth::TakeHitFrom(engine::GameObject* other) {
    if (!other) return;
    DamageDealer* dealer = other->GetComponentInParent<DamageDealer>(true);
    if (!dealer) return;
    HP -= dealer->damageAmount;
    damageEvent.Raise();
    // HP is read after the damage listeners ran, so one that heals can prevent the death event. It
    // is not clamped: 10 minus 15 stays -5.
    if (HP <= 0.0f) deathEvent.Raise();
}

}  // namespace ZorvStudio

#pragma once
// Combat sample: hit points that a DamageDealer (on the other object or above it) lowers on every
// trigger or collision contact; the death event repeats on every hit at or below zero.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace ZorvStudio {

class UnitHealth : public engine::Behaviour {
public:
    bool resetHP = false;
    float HP = 0.0f;
    float startingHP = 100.0f;
    engine::Event<> damageEvent;
    engine::Event<> deathEvent;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void TakeHitFrom(engine::GameObject* other);
};

}  // namespace ZorvStudio

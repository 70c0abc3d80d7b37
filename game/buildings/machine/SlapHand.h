#pragma once
// The wake-up slap hand; its animation calls these. Each slap leaves a particle copy that goes
// once its particles have stopped.
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class SlapHand : public engine::Behaviour {
public:
    static constexpr const char* kSlapSound = "slap";

    engine::Prefab slapParticle;
    engine::Ref<engine::Transform> particleTransform;

    void ParticleInstantiate();
    void ObjectSetActiveFalse();
};

// Removes its object once every particle system on it has stopped.
class DestroyWhenParticlesStop : public engine::Behaviour {
public:
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> _particles;
    bool _looked = false;
};

}  // namespace Game::Scripts

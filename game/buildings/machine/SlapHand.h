#pragma once
// The wake-up slap hand; its animation calls these. Each slap leaves a particle copy that goes
// once its particles have stopped: back to the hand, which shows it again on a later slap (a chef
// is woken again and again), or away for good once the hand is gone.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

class SlapHand : public engine::Behaviour {
public:
    static constexpr const char* kSlapSound = "slap";

    engine::Prefab slapParticle;
    engine::Ref<engine::Transform> particleTransform;

    void ParticleInstantiate();
    void ObjectSetActiveFalse();

    void OnDestroy() override;

private:
    engine::GameObject* FreeCopy();

    std::vector<engine::Ref<engine::GameObject>> _copies;
};

// Removes its object once every particle system on it has stopped.
class DestroyWhenParticlesStop : public engine::Behaviour {
public:
    // While it lives the copy is only hidden, for its keeper to show again.
    engine::Ref<engine::Behaviour> keeper;

    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> _particles;
    bool _looked = false;
};

}  // namespace Game::Scripts

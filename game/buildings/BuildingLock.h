#pragma once
// The padlock model of a locked building, driven by its animation's events.
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class BuildingLock : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;

    // Animation event halfway through the unlock animation.
    void OnMidLockAnim();
    // Animation event at its end: the padlock goes away.
    void OnAnimationFinished();
};

}  // namespace Game::Scripts

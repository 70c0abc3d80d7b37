/*
 * Times spray bursts. Setting isWorking requests one; Update starts the emission on the first
 * working frame, then stops it and rearms oneTime once tempTime reaches timer.
 */
#include "game/buildings/machine/SauceParticle.h"

#include "engine/core/Time.h"

namespace Game::Scripts {

void SauceParticle::Start() {
    oneTime = true;
    EmissionWorkingChange(0.0f, false);
}

void SauceParticle::SetTutorial(bool state) {
    const size_t index = state ? 1 : 0;
    engine::ParticleSystem* ps = particleSystem.Get();
    // A missing group leaves the current particle parameters in place.
    if (!ps || index >= groups.size()) return;
    const ParticleTutorialGroup& g = groups[index];
    ps->main.startLifetime = g.startLifetime;
    ps->main.gravityModifier = g.gravityModifier;
    ps->velocityOverLifetime.y = g.velocityOverTimeY;
    ps->velocityOverLifetime.speedModifier = g.velocityOverTimeSpeed;
}

void SauceParticle::EmissionWorkingChange(float setEmission, bool working) {
    engine::ParticleSystem* ps = particleSystem.Get();
    if (ps) ps->emission.rateOverTime = setEmission;
    isWorking = working;
    if (working && ps) ps->Play();
}

void SauceParticle::Update() {
    if (isWorking) {
        tempTime += engine::Time::deltaTime();
        if (oneTime) EmissionWorkingChange(static_cast<float>(targetEmission), true);
        oneTime = false;
    }
    // With timer 0.5 and frames of 0.2, the burst ends on the third frame, at 0.6. A request
    // during a burst does not extend it.
    if (tempTime >= timer) {
        tempTime = 0.0f;
        EmissionWorkingChange(0.0f, false);
        oneTime = true;
    }
}

}  // namespace Game::Scripts

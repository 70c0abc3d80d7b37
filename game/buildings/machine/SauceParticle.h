#pragma once
// The machine's sauce spray: one burst of `timer` seconds at `targetEmission` per request, with a
// normal and a tutorial set of particle parameters.
#include <vector>
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

struct ParticleTutorialGroup {
    float startLifetime = 0.0f;
    float gravityModifier = 0.0f;
    float velocityOverTimeY = 0.0f;
    float velocityOverTimeSpeed = 0.0f;
};

class SauceParticle : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    float timer = 0.0f;     // burst length
    float tempTime = 0.0f;  // time in the current burst
    int targetEmission = 20;
    std::vector<ParticleTutorialGroup> groups;  // 0 normal, 1 tutorial
    bool isWorking = false;                     // a burst runs or is requested
    bool oneTime = false;                       // the burst has not started its emission yet

    void SetTutorial(bool state);
    void EmissionWorkingChange(float setEmission, bool working);

    void Start() override;
    void Update() override;
};

}  // namespace Game::Scripts

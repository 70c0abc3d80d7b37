#pragma once
// Plays a row of particle effects one after another during a costume change.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"

namespace Game::Scripts {

class ParticleController : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::ParticleSystem> fx;
    float delayFreq = 0.25f;

    // The k-th system (from 1) shows at once and plays after delayFreq × k; all hide
    // delayFreq × (count + 1) + 0.2 s after the call.
    void OnParticlePlay();
    void PlayFx();

private:
    engine::Routine PlayAfter(engine::Ref<engine::ParticleSystem> system, float delay);
    engine::Routine HideAllAfter(float delay);
};

}  // namespace Game::Scripts

/*
 * Starts every system of the row on its own timed coroutine, then one more coroutine that hides
 * the whole row again. The single effect in fx is played directly and is not part of that row.
 */
#include "game/characters/looks/ParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"

namespace Game::Scripts {

void ParticleController::OnParticlePlay() {
    // One wait per system from the call, so the row keeps its spacing whatever the frame rate.
    for (size_t i = 0; i < particles.size(); ++i) {
        if (auto* ps = particles[i].Get()) ps->gameObject()->SetActive(true);
        StartCoroutine(PlayAfter(particles[i], delayFreq * static_cast<float>(i + 1)));
    }
    // With three systems and a delayFreq of 0.25 they play at 0.25, 0.5 and 0.75 s, and all hide
    // at 4 × 0.25 + 0.2 = 1.2 s.
    StartCoroutine(HideAllAfter(delayFreq * static_cast<float>(particles.size() + 1) + 0.2f));
}

void ParticleController::PlayFx() {
    if (auto* ps = fx.Get()) ps->Play();
}

engine::Routine ParticleController::PlayAfter(engine::Ref<engine::ParticleSystem> system, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (auto* ps = system.Get()) ps->Play();
}

engine::Routine ParticleController::HideAllAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    for (const auto& system : particles)
        if (auto* ps = system.Get()) ps->gameObject()->SetActive(false);
}

}  // namespace Game::Scripts

/*
 * Plays the particles partway through the animation, then deactivates the whole padlock object
 * when the animation ends.
 */
#include "game/buildings/BuildingLock.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void BuildingLock::OnMidLockAnim() {
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

void BuildingLock::OnAnimationFinished() { gameObject()->SetActive(false); }

}  // namespace Game::Scripts

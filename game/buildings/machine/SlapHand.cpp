#include "game/buildings/machine/SlapHand.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "game/buildings/machine/SleepSoundManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"

namespace Game::Scripts {

void SlapHand::ParticleInstantiate() {
    engine::Transform* at = particleTransform.Get();
    const engine::Vector3 position = at ? at->position() : transform()->position();
    if (engine::GameObject* copy = engine::Instantiate(slapParticle, position, engine::Quaternion::identity))
        copy->AddComponent<DestroyWhenParticlesStop>();
    auto* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* sleep = level ? dynamic_cast<SleepSoundManager*>(level->sleepSoundManager.Get()) : nullptr;
    if (sleep && sleep->IsComplexItemEnabled()) return;
    if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound(kSlapSound, 1.0f);
}

void SlapHand::ObjectSetActiveFalse() { gameObject()->SetActive(false); }

void DestroyWhenParticlesStop::Update() {
    // Looked up once: a search of the children each frame allocates.
    if (!_looked) {
        _particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        _looked = true;
    }
    engine::ParticleSystem* ps = _particles.Get();
    if (ps && ps->IsAlive()) return;
    engine::Object::Destroy(gameObject());
}

}  // namespace Game::Scripts

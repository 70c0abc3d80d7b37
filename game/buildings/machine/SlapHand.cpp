/*
 * A slap shows a particle copy at the chosen point, reusing a hidden one before instantiating
 * another, then plays its sound unless the level's sleep sound manager reports an open sub-mode.
 * The component added to each new copy hides it when its particles end, and that inactive state is
 * what FreeCopy looks for. The two types share nothing else but the keeper link.
 */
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
    if (engine::GameObject* copy = FreeCopy()) {
        copy->transform()->SetPositionAndRotation(position, engine::Quaternion::identity);
        copy->SetActive(true);  // its particle systems play again on enable, as a new copy's do
    } else if (engine::GameObject* made = engine::Instantiate(slapParticle, position, engine::Quaternion::identity)) {
        made->AddComponent<DestroyWhenParticlesStop>()->keeper = engine::Ref<engine::Behaviour>(this);
        // Refs to copies destroyed elsewhere are dropped before the list grows, so dead entries
        // don't pile up.
        std::erase_if(_copies, [](const engine::Ref<engine::GameObject>& c) { return !c; });
        _copies.emplace_back(made);
    }
    auto* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* sleep = level ? dynamic_cast<SleepSoundManager*>(level->sleepSoundManager.Get()) : nullptr;
    // With no level or no such manager the slap still sounds; the particles are already showing
    // either way.
    if (sleep && sleep->IsComplexItemEnabled()) return;
    if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound(kSlapSound, 1.0f);
}

void SlapHand::ObjectSetActiveFalse() { gameObject()->SetActive(false); }

// Null means every copy is still playing or gone, and tells the caller to instantiate.
engine::GameObject* SlapHand::FreeCopy() {
    for (const auto& ref : _copies)
        if (engine::GameObject* copy = ref.Get(); copy && !copy->activeSelf()) return copy;
    return nullptr;
}

// Hidden copies have nobody left to show them again; those still playing go when they stop.
void SlapHand::OnDestroy() {
    for (const auto& ref : _copies)
        if (engine::GameObject* copy = ref.Get(); copy && !copy->activeSelf()) engine::Object::Destroy(copy);
    _copies.clear();
}

void DestroyWhenParticlesStop::Update() {
    // Looked up once: a search of the children each frame allocates.
    if (!_looked) {
        _particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        // A flag, not a null test, so a copy without a particle system isn't searched again each
        // frame.
        _looked = true;
    }
    engine::ParticleSystem* ps = _particles.Get();
    if (ps && ps->IsAlive()) return;
    if (keeper) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace Game::Scripts

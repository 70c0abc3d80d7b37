/*
 * Shows or hides a room's object groups by its unlock state. Start asks IsRoomUnlocked and sets
 * the groups at once, while OnRoomUnlocked raises the event and shows them with tweens; both run
 * PersistEvents for an unlocked room. SetObjects swaps the roles of the two group lists, and
 * ApplyEnableTween brings in one group.
 */
#include "game/buildings/cafe/RoomUnlocker.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Scripts {

void RoomUnlocker::Start() {
    const bool unlocked = IsRoomUnlocked();
    if (unlocked) PersistEvents();
    SetObjects(unlocked, false);
}

void RoomUnlocker::OnRoomUnlocked() {
    if (unlockEvent) unlockEvent->Raise();
    PersistEvents();
    SetObjects(true, true);
}

void RoomUnlocker::SetObjects(bool unlocked, bool useTween) {
    const auto& shown = unlocked ? enableGroups : disableGroups;
    const auto& hidden = unlocked ? disableGroups : enableGroups;
    // A locked room shows disableGroups without tweens, whatever useTween says.
    for (const RoomUnlockerObjectGroup& group : shown) ApplyEnableTween(unlocked && useTween, group);
    for (const RoomUnlockerObjectGroup& group : hidden)
        if (engine::Transform* model = group.model.Get()) model->gameObject()->SetActive(false);
}

void RoomUnlocker::ApplyEnableTween(bool useTween, const RoomUnlockerObjectGroup& group) {
    engine::Transform* model = group.model.Get();
    if (model) model->gameObject()->SetActive(true);
    if (!useTween) {
        PlayParticles(group.particles);
        return;
    }
    // With the default particleDelay of -0.1, a group delay of 0.5 bursts at 0.4 s, and a delay of
    // 0 gives -0.1, so it bursts at once.
    const float particlesAt = group.delay + particleDelay;
    if (particlesAt <= 0.0f)
        PlayParticles(group.particles);
    else
        StartCoroutine(PlayParticlesAfter(particlesAt, group.particles));
    // Checked after the particles, so a group without a model still gets its burst.
    if (!model) return;
    const engine::Vector3 size = model->lossyScale();
    model->SetLocalScale(engine::Vector3::zero);
    engine::DOScale(*model, size, tweenDuration).SetDelay(group.delay).SetEase(ease);
}

void RoomUnlocker::PlayParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles) {
    for (const auto& ref : particles) {
        engine::ParticleSystem* particle = ref.Get();
        if (!particle) continue;
        engine::Transform& t = *particle->transform();
        t.SetParent(transform());
        t.SetLocalScale(engine::Vector3::one);
        particle->Play();
    }
}

// Takes the list by value, because the coroutine resumes after the caller's reference may have
// ended.
engine::Routine RoomUnlocker::PlayParticlesAfter(float delay,
                                                 std::vector<engine::Ref<engine::ParticleSystem>> particles) {
    co_await engine::WaitForSeconds(delay);
    PlayParticles(particles);
}

}  // namespace Game::Scripts

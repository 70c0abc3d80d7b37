#pragma once
// A room bought as a whole: its objects show with a scale-in and particles when it is unlocked
// during play, and at once, without tweens, when it loads unlocked.
#include <memory>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Ease.h"
#include "framework/core/events/VoidEvent.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

struct RoomUnlockerObjectGroup {
    engine::Ref<engine::Transform> model;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    float delay = 0.0f;
};

class RoomUnlocker : public engine::MonoBehaviour {
public:
    Managers::RoomType roomType = Managers::RoomType::Factory;
    float tweenDuration = 0.7f;
    float particleDelay = -0.1f;
    engine::Ease ease = engine::Ease::OutQuad;
    std::vector<RoomUnlockerObjectGroup> enableGroups;
    std::vector<RoomUnlockerObjectGroup> disableGroups;
    std::shared_ptr<ZorvStudio::VoidEvent> unlockEvent;

    void Start() override;
    // Bound to the room building's unlock.
    virtual void OnRoomUnlocked();
    // What an unlocked room starts, at load and at the purchase.
    virtual void PersistEvents() {}
    virtual bool IsRoomUnlocked() { return false; }

protected:
    void SetObjects(bool unlocked, bool useTween);
    void ApplyEnableTween(bool useTween, const RoomUnlockerObjectGroup& group);

private:
    void PlayParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles);
    engine::Routine PlayParticlesAfter(float delay, std::vector<engine::Ref<engine::ParticleSystem>> particles);
};

}  // namespace Game::Scripts

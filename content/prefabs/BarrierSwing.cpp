#include "content/prefabs/BarrierSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Content::Prefabs {

float BarrierSwing::Height(float t) const {
    if (period <= 0.0f) return 0.0f;
    const float u = std::fmod(std::max(t, 0.0f), period) / period;  // 0..1 through the cycle
    // Down for the first half; then up along a clipped sine, open at the top for most of it.
    if (u < 0.5f) return 0.0f;
    const float up = std::sin((u - 0.5f) * 2.0f * 3.14159265f);
    return lift * std::clamp(up * 1.5f, 0.0f, 1.0f);
}

void BarrierSwing::Update() {
    const Scripts::MotorBarrier* owner = barrier.Get();
    const Scripts::MotorMiniGameManager* mode = owner ? owner->manager.Get() : nullptr;
    const bool riding = mode && mode->IsInGame();
    if (riding != _riding) _clock = phase;
    _riding = riding;
    const engine::Animator* a = owner ? owner->animator.Get() : nullptr;
    if (!riding || !a || !a->enabled()) return;
    _clock += engine::Time::deltaTime();
    transform()->SetPosition(owner->startPosition + engine::Vector3(0.0f, Height(_clock), 0.0f));
}

}  // namespace Game::Content::Prefabs

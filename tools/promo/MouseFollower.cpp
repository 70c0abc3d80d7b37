/*
 * Keeps the hand cursor at the mouse position plus an offset, and lets callers size it or play a
 * tap pulse, each on its own transform.
 */
#include "tools/promo/MouseFollower.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "tools/promo/ClickPulse.h"

namespace Game::Scripts {

void MouseFollower::LateUpdate() {
    const engine::Vector3 target = engine::Input::mousePosition() + settings.offset;
    engine::Transform* t = transform();
    if (settings.useLerp) {
        // The share of the remaining gap closed per frame: at 0.25 a gap of 100 shrinks to 75, and
        // 1 or more lands on the target at once.
        const float k = std::clamp(settings.lerpValue, 0.0f, 1.0f);
        t->SetPosition(t->position() + (target - t->position()) * k);
    } else {
        t->SetPosition(target);
    }
}

void MouseFollower::SetInnerScale(float scale) {
    if (engine::Transform* inner = scaleParent2.Get()) inner->SetLocalScale(engine::Vector3::one * scale);
}

void MouseFollower::PlayHandAnimation() {
    if (engine::Transform* parent = scaleParent.Get())
        PlayClickPulse(*parent, settings.clickScaleValue, settings.clickScaleDuration, kTapTweenId);
}

}  // namespace Game::Scripts

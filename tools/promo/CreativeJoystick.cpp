/*
 * Pulls the knob position and visibility from the real joystick in LateUpdate, while placement and
 * scale are set by callers.
 */
#include "tools/promo/CreativeJoystick.h"

namespace Game::Scripts {

void CreativeJoystick::LateUpdate() {
    if (engine::RectTransform* knob = innerRectTransform.Get())
        if (engine::RectTransform* real = followRectTransform.Get()) knob->SetLocalPosition(real->localPosition());
    if (engine::GameObject* child = childObject.Get()) {
        engine::Image* image = followImage.Get();
        // Without an image to follow, the copy counts as hidden.
        const bool shown = image && image->enabled();
        // Switches only on a change, not every frame.
        if (child->activeSelf() != shown) child->SetActive(shown);
    }
}

void CreativeJoystick::SetParentLocalPosition(engine::Vector3 position) {
    if (engine::GameObject* child = childObject.Get()) child->transform()->SetLocalPosition(position);
}

void CreativeJoystick::SetScale(float scale) { transform()->SetLocalScale(engine::Vector3::one * scale); }

}  // namespace Game::Scripts

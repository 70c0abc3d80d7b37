/*
 * Copies the joystick image's enabled state to the hand in LateUpdate, so a change made during the
 * frame's Update is followed in the same frame.
 */
#include "game/shell/ui/JoystickHandController.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void JoystickHandController::LateUpdate() {
    engine::Image* hand = image.Get();
    engine::Image* target = targetImage.Get();
    if (hand && target) hand->SetEnabled(target->enabled());
}

void JoystickHandController::EnableHand(bool state) { gameObject()->SetActive(state); }

}  // namespace Game::Scripts

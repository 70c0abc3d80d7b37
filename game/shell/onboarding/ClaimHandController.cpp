/*
 * Compares the hand's world height each frame with two optional bounds, strictly, so a hand
 * exactly on a bound stays in range.
 */
#include "game/shell/onboarding/ClaimHandController.h"

namespace Game::Scripts {

void ClaimHandController::Update() {
    const float y = transform()->position().y;
    const engine::Transform* top = upper.Get();
    const engine::Transform* bottom = down.Get();
    if ((top && y > top->position().y) || (bottom && y < bottom->position().y)) {
        onOutOfRange.Raise();
        SetEnabled(false);
    }
}

}  // namespace Game::Scripts

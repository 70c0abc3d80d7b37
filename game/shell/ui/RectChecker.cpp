/*
 * Compares two world heights in each LateUpdate and fires once when the follower is level with the
 * target or above it.
 */
#include "game/shell/ui/RectChecker.h"

namespace Game::Scripts {

void RectChecker::LateUpdate() {
    engine::Transform* from = follower.Get();
    engine::Transform* to = target.Get();
    if (!from || !to || from->position().y < to->position().y) return;
    onPositionPass.Raise();
    // Comes after the listeners, so one that enables the checker during the event is overruled.
    SetEnabled(false);
}

}  // namespace Game::Scripts

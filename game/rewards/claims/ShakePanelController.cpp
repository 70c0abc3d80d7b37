/*
 * Passes the end of the shake animation on to the reward controller, if one is set.
 */
#include "game/rewards/claims/ShakePanelController.h"

#include "game/rewards/claims/ShakeRewardController.h"

namespace Game::Scripts {

void ShakePanelController::OnShakeAnimationFinished() {
    if (ShakeRewardController* c = controller.Get()) c->OnShakeAnimationFinished();
}

}  // namespace Game::Scripts

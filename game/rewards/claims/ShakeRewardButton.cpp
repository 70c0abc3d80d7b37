/*
 * Forwards a tap on the opener to the reward manager, when one exists.
 */
#include "game/rewards/claims/ShakeRewardButton.h"

#include "game/rewards/manager/RewardManager.h"

namespace Game::Scripts {

void ShakeRewardButton::OnButtonClick() {
    if (RewardManager* manager = RewardManager::Existing()) manager->OnShakeRewardClick();
}

}  // namespace Game::Scripts

/*
 * Destroys its object at start when its own setting and the remote one are opposites, UI against
 * World. Any other pairing keeps it, so Both on either side is enough.
 */
#include "game/rewards/claims/DailyRewardShowingStateController.h"

#include "engine/core/GameObject.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

using ZorvStudio::RemoteConfigs::RewardShowingStates;

void DailyRewardShowingStateController::Start() {
    const RewardShowingStates remote = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rewardShowingState;
    const bool gone = (rewardShowingState == RewardShowingStates::UI && remote == RewardShowingStates::World) ||
                      (rewardShowingState == RewardShowingStates::World && remote == RewardShowingStates::UI);
    if (gone) Destroy(gameObject());
}

}  // namespace Game::Scripts

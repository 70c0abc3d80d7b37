#pragma once
// A show delay the promotional-video settings give every offer of one reward type.
#include "game/state/remote/RewardType.h"

namespace Game::Scripts {

struct CreativeRewardGroup {
    ZorvStudio::RemoteConfigs::RewardType rewardType = ZorvStudio::RemoteConfigs::RewardType::None;
    int showDelay = 0;
};

}  // namespace Game::Scripts

#pragma once
// Marks an entry point of the daily calendar as a world or an interface one; at start the object
// goes when remote configuration shows the calendar only in the other place.
#include "engine/core/Behaviour.h"
#include "game/state/remote/RewardShowingStates.h"

namespace Game::Scripts {

class DailyRewardShowingStateController : public engine::Behaviour {
public:
    ZorvStudio::RemoteConfigs::RewardShowingStates rewardShowingState =
        ZorvStudio::RemoteConfigs::RewardShowingStates::Both;

    void Start() override;
};

}  // namespace Game::Scripts

#pragma once

namespace Game::Scripts::Managers {

// The world offers.
class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    virtual void SetRewardsWorking(bool state) = 0;
    // Withdraws the rewarded vehicle offer for good.
    virtual void DisableVehicleItem() = 0;
};

}  // namespace Game::Scripts::Managers

#pragma once
// The gold-pizza offer: a tray of reward pizzas that jump onto the player's stack when claimed.
// It also throws fresh pizzas for the daily and shake rewards without opening.
#include "game/rewards/offers/ResourceRewarded.h"

namespace Game::Scripts {

class ResourceThrower : public ResourceRewarded {
protected:
    void Init() override;
    void OnRewardComplete() override;
};

}  // namespace Game::Scripts

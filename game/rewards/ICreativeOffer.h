#pragma once
// What the promotional-video mode pushes into everything it treats as an offer: the world offers
// and the mini game's producer, which implements this in its own layer.
#include <string>

#include "game/rewards/RewardClaimType.h"

namespace Game::Scripts {

class ICreativeOffer {
public:
    virtual ~ICreativeOffer() = default;
    virtual void GetCreativeData(bool isFree, RewardClaimType claimType, float duration, const std::string& text) = 0;
};

}  // namespace Game::Scripts

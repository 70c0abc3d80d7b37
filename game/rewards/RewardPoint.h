#pragma once
// A place in the world where an offer may stand; the reward manager lends it to one offer at a time.
#include "engine/core/Behaviour.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class RewardPoint : public engine::Behaviour {
public:
    int index = 1;  // analytics id "rewarded_point_" + index
    Managers::RoomType roomType = Managers::RoomType::Factory;
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
};

}  // namespace Game::Scripts

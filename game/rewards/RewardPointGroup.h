#pragma once
// The reward points of one room, as the level lists them. A point is free while it is listed.
#include <vector>

#include "engine/core/Ref.h"
#include "game/rewards/RewardPoint.h"

namespace Game::Scripts {

struct RewardPointGroup {
    Managers::RoomType roomType = Managers::RoomType::Factory;
    std::vector<engine::Ref<RewardPoint>> availablePoints;
};

}  // namespace Game::Scripts

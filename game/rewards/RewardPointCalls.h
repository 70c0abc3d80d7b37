#pragma once
// What an offer asks of its level's reward manager about the point it stands on, declared below the
// manager so the offers' base need not include it (the manager includes the offers). Defined with
// the manager; with no manager in the level they do nothing and find no point.
#include <vector>

#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class RewardPoint;

// Gives the point back to the free points (the customer points when `customerPoint`).
void ReturnRewardPoint(RewardPoint* point, bool customerPoint);
// The point nearest the player in those rooms: a free one, taken out of the free points, or a
// customer point, which stays listed.
RewardPoint* TakeRewardPoint(const std::vector<Managers::RoomType>& rooms, bool customerPoint);

}  // namespace Game::Scripts

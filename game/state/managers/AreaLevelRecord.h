#pragma once
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts::Managers {

// The part of a player area record the game manager reads and writes.
struct AreaLevelRecord {
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
    RoomType lastVisitedRoomType = RoomType::Factory;
};

}  // namespace Game::Scripts::Managers

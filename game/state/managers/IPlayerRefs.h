#pragma once
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/managers/AreaLevelRecord.h"

namespace engine {
class CameraBrain;
}  // namespace engine

namespace Game::Scripts::Managers {

// The level's player hub.
class IPlayerRefs {
public:
    virtual ~IPlayerRefs() = default;
    // The player's record of an area; null when the hub has none for it.
    virtual AreaLevelRecord* FindAreaRef(ZorvStudio::ArcadeIdleSystem::GameAreaLevel area) = 0;
    // The player brain's movement switch.
    virtual void SetMovementActive(bool state) = 0;
    // The player's camera brain; null when the hub has none.
    virtual engine::CameraBrain* MainBrain() = 0;
};

}  // namespace Game::Scripts::Managers

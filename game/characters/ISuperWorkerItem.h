/*
 * Lets callers read a super worker's area level without knowing its concrete type.
 */
#pragma once
#include "game/state/catalogue/GameAreaLevel.h"

namespace Game::Scripts {

// The super-worker reward.
class ISuperWorkerItem {
public:
    virtual ~ISuperWorkerItem() = default;
    virtual ZorvStudio::ArcadeIdleSystem::GameAreaLevel currentAreaLevel() const = 0;
};

}  // namespace Game::Scripts

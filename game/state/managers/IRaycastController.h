#pragma once
// The level's player-visibility check, linked as Level::raycastController.
#include "engine/core/Event.h"

namespace Game::Scripts::Managers {

class IRaycastController {
public:
    virtual ~IRaycastController() = default;
    // Raised once each time the player goes from visible to hidden.
    virtual engine::Event<>& onPlayerInvisible() = 0;
};

}  // namespace Game::Scripts::Managers

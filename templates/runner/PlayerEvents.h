#pragma once
// The runner player's event assets; any may be unset.
#include <memory>

#include "framework/core/events/VoidEvent.h"

namespace Game::Scripts::Runner {

struct PlayerEvents {
    std::shared_ptr<ZorvStudio::VoidEvent> onPlayerDead;
    std::shared_ptr<ZorvStudio::VoidEvent> onPlayerAttack;
    std::shared_ptr<ZorvStudio::VoidEvent> onPlayerTakeDamage;
};

}  // namespace Game::Scripts::Runner

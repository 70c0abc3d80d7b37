#pragma once
// An enemy of the runner level: only its event assets, which the scene wires.
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/core/events/VoidEvent.h"

namespace Game::Scripts::Runner {

struct EnemyEvents {
    std::shared_ptr<ZorvStudio::VoidEvent> onEnemyDead;
    std::shared_ptr<ZorvStudio::VoidEvent> onEnemyAttack;
    std::shared_ptr<ZorvStudio::VoidEvent> onEnemyTakeDamage;
};

class Enemy : public engine::Behaviour {
public:
    EnemyEvents enemyEvents;
};

}  // namespace Game::Scripts::Runner

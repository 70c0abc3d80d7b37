#pragma once
// What the buildings call in components built beside or above them; links to them are
// engine::Ref<engine::Behaviour> cast at use.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

// The café robot's pool of destinations (WorkerManager::robotDestinations).
class IRobotDestinations {
public:
    virtual ~IRobotDestinations() = default;
    virtual void AddAvailableTargets(const std::vector<engine::Ref<engine::Transform>>& points) = 0;
};

}  // namespace Game::Scripts

#pragma once
// The café vacuum robot's points: it takes the nearest unvisited one, and the visited ones come
// back once every point has been visited.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/buildings/BuildingInterfaces.h"

namespace Game::Scripts {

class RobotDestinations : public engine::Behaviour, public IRobotDestinations {
public:
    // Targets farther than this are never chosen.
    static constexpr float kMaxDistance = 2047.0f;

    std::vector<engine::Ref<engine::Transform>> availableTargets;
    std::vector<engine::Ref<engine::Transform>> visitedTargets;

    void AddAvailableTargets(const std::vector<engine::Ref<engine::Transform>>& points) override;
    // The nearest available target, removed from the pool; null when none is near enough.
    engine::Transform* GetAvailableTarget(const engine::Transform& myTransform);
    // Moves the visited targets back when forced or when none is available.
    void CheckAvailableTargets(bool forceReset);
    void AddVisitedTarget(engine::Transform* target);
};

}  // namespace Game::Scripts

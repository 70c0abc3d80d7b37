/*
 * Hands out points by distance and recycles them. A chosen point leaves the available list and is
 * put in neither list until the caller reports it through AddVisitedTarget. Visited points return
 * when the available list has run empty or a reset is forced.
 */
#include "game/buildings/cafe/RobotDestinations.h"

#include "engine/core/Vector3.h"

namespace Game::Scripts {

void RobotDestinations::AddAvailableTargets(const std::vector<engine::Ref<engine::Transform>>& points) {
    availableTargets.insert(availableTargets.end(), points.begin(), points.end());
}

void RobotDestinations::CheckAvailableTargets(bool forceReset) {
    if (!forceReset && !availableTargets.empty()) return;
    availableTargets.insert(availableTargets.end(), visitedTargets.begin(), visitedTargets.end());
    visitedTargets.clear();
}

engine::Transform* RobotDestinations::GetAvailableTarget(const engine::Transform& myTransform) {
    CheckAvailableTargets(false);
    const engine::Vector3 from = myTransform.position();
    // Starting at the limit with a strict comparison rejects points at 2047 or beyond and keeps
    // the first of equally near ones.
    float best = kMaxDistance;
    auto chosen = availableTargets.end();
    for (auto it = availableTargets.begin(); it != availableTargets.end(); ++it) {
        const engine::Transform* t = it->Get();
        if (!t) continue;  // a destroyed point is never a destination
        const float d = engine::Vector3::Distance(from, t->position());
        if (d < best) {
            best = d;
            chosen = it;
        }
    }
    if (chosen == availableTargets.end()) return nullptr;
    engine::Transform* target = chosen->Get();
    // The pointer is read out before this, since erasing invalidates the iterator.
    availableTargets.erase(chosen);
    return target;
}

void RobotDestinations::AddVisitedTarget(engine::Transform* target) {
    if (target) visitedTargets.emplace_back(target);
}

}  // namespace Game::Scripts

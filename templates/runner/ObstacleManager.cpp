/*
 * Rebuilds the obstacle list from a scene search at start, discarding earlier entries first.
 */
#include "templates/runner/ObstacleManager.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts::Runner {

void ObstacleManager::Start() {
    obstacles.clear();
    for (Obstacle* obstacle : engine::FindObjectsOfType<Obstacle>()) obstacles.emplace_back(obstacle);
}

}  // namespace Game::Scripts::Runner

/*
 * Declares a singleton that keeps references to obstacles for other code to read; the list is
 * empty until Start has run, so read it after that.
 */
#pragma once
// The scene's obstacles, gathered at start.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"
#include "templates/runner/Obstacle.h"

namespace Game::Scripts::Runner {

class ObstacleManager : public ZorvStudio::Singleton<ObstacleManager> {
public:
    static constexpr std::string_view kObjectName = "ObstacleManager";

    ObstacleManager() { dontDestroy = false; }

    std::vector<engine::Ref<Obstacle>> obstacles;

    void Start() override;
};

}  // namespace Game::Scripts::Runner

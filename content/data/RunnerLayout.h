#pragma once
// The runner scene's layout, read strictly from content/levels/Runner.json: the game settings the
// runner pieces read, the path, the player, obstacles, math doors, collectibles and the platform.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "templates/runner/DoorItem.h"
#include "templates/runner/Obstacle.h"

namespace Game::Content {

struct RunnerSettings {
    float followerSpeed = 0.0f;
    float relativeFollowDelay = 0.0f;
    float playerFollowDelay = 0.0f;
    float relativeSwipeSensibility = 0.0f;
    float relativeSwipeDeadZone = 0.0f;
    engine::Vector2 playerTransformClamp;
};

struct RunnerObstacle {
    std::string name;
    Scripts::Runner::Obstacle::Type type = Scripts::Runner::Obstacle::Type::Fixed;
    engine::Vector3 position;
    engine::Vector3 size;
    float speed = 0.0f;
    float firstAngle = 0.0f;  // Oscillation
    float lastAngle = 0.0f;
    Scripts::Runner::Obstacle::Rotating::Angles axis = Scripts::Runner::Obstacle::Rotating::Angles::Y;  // Rotating
    std::vector<engine::Vector3> waypoints;  // Moving, local to the obstacle
};

struct RunnerDoor {
    std::string name;
    engine::Vector3 position;
    Scripts::Runner::DoorItem item;
};

struct RunnerCollectible {
    std::string name;
    engine::Vector3 position;
    int value = 0;
};

struct RunnerPlatform {
    engine::Vector3 position;  // the first block's centre
    int minScore = 1;
    int maxScore = 10;
    float blockSpacing = 1.0f;  // along the path
    engine::Vector3 finish;     // the finish trigger's centre
};

struct RunnerLayout {
    std::string scene;
    RunnerSettings settings;
    std::vector<engine::Vector3> path;
    float rotationSpeed = 0.0f;
    std::vector<RunnerObstacle> obstacles;
    std::vector<RunnerDoor> doors;  // one pair: each door the other's neighbour
    std::vector<RunnerCollectible> collectibles;
    RunnerPlatform platform;

    // The layout, or none with the first fault in `error` (and logged by the caller).
    static std::optional<RunnerLayout> Load(const std::string& file, std::string* error = nullptr);
};

}  // namespace Game::Content

#pragma once

namespace Game::Scripts {

// Idle: parked; Target: driving from destination to destination; StartPoint: driving home.
enum class RobotTaskCycle { Idle = 0, Target = 1, StartPoint = 2 };

}  // namespace Game::Scripts

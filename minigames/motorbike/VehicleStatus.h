/*
 * Lists the speed states of a vehicle; Stopped is zero.
 */
#pragma once

namespace Game::Scripts {

enum class VehicleStatus {
    Stopped = 0,
    SpeedIncreasing = 1,
    SpeedDecreasing = 2,
    MaxSpeed = 3,
    RecoveringFromCrash = 4
};

}  // namespace Game::Scripts

#pragma once
// What the motorbike carries during a ride; the ride reports its counts to the manager at the
// end point.
#include "minigames/motorbike/MotorLevelItem.h"

namespace Game::Scripts {

class VehicleStorage : public MotorLevelItem {};

}  // namespace Game::Scripts

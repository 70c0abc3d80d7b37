#pragma once
// The first scene's movement stick: an event system and a canvas with the stick "Movement", whose
// area is (100, 100) to (500, 500), centre (300, 300). The input manager finds it by that name.
#include "engine/ui/Joystick.h"

namespace game_testing {

engine::Joystick* MakeMovementStick();

}  // namespace game_testing

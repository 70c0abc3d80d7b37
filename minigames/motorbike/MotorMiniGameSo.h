#pragma once
#include "minigames/motorbike/MiniGameSettings.h"

namespace Game::Scripts {

// The settings asset the scene holds; it adds nothing to the base.
class MotorMiniGameSo : public MiniGameSettings {};

}  // namespace Game::Scripts

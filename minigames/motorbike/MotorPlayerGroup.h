#pragma once
// Marks the motorbike's group in the scene; it has no behaviour.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class MotorPlayerGroup : public engine::Behaviour {};

}  // namespace Game::Scripts

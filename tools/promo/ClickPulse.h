#pragma once
// The tap pulse of the set's buttons and cursor: the transform to `value` and back to 1, each
// over `duration`, under one tween id so a new tap cuts the previous one.
#include "engine/core/Transform.h"

namespace Game::Scripts {

void PlayClickPulse(engine::Transform& target, float value, float duration, int id);

}  // namespace Game::Scripts

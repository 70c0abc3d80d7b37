/*
 * Activity states for brains; AIWorkerBrain sets Lazy, then Dancing on arrival.
 */
#pragma once

namespace Game::Scripts {

enum class AIState { Idle = 0, Walk = 1, Run = 2, Processing = 3, Lazy = 4, Dancing = 5 };

}  // namespace Game::Scripts

/*
 * Sorts workers into factory, café and super ones, with explicit numbers.
 */
#pragma once

namespace Game::Scripts {

enum class WorkerType { Factory = 0, Cafe = 1, Super = 2 };

}  // namespace Game::Scripts

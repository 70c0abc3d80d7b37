#pragma once

namespace Game::Scripts {

// Kept for the designers' data; nothing reads it.
enum class AIBrainType { None = 0, Idle = 1, Worker = 2, Customer = 3, Manager = 4 };

}  // namespace Game::Scripts

#pragma once

namespace Game::Scripts {

// The work areas: the factory's left and right halves and the café.
enum class AreaType { Room1Left = 0, Room1Right = 1, Room2 = 2 };

}  // namespace Game::Scripts

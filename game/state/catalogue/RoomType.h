#pragma once

namespace Game::Scripts::Managers {

// The room the player is in; stored and compared as integers.
enum class RoomType { Factory = 0, Cafe = 1, DFactory = 2, DCafe = 3 };

}  // namespace Game::Scripts::Managers

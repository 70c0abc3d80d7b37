#pragma once

namespace Game::Scripts::Managers {

// Where the thing being unlocked was offered.
enum class UnlockCategory { Offer = 0, Button = 1, Banner = 2, Skin = 3 };

}  // namespace Game::Scripts::Managers

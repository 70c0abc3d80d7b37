#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// Who a walking figure is; zones match these names against their allowed characters.
enum class CharacterType { Player = 0, AI = 1, Manager = 2 };

}  // namespace ZorvStudio::ArcadeIdleSystem

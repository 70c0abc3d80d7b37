/*
 * Three character kinds; Character itself uses the carrying library's separate CharacterType.
 */
#pragma once

namespace Game::Scripts {

enum class CharacterType { Player = 0, AI = 1, Manager = 2 };

}  // namespace Game::Scripts

#pragma once
#include <string_view>

namespace Game::Scripts {

// The player's costumes.
enum class ModelType { Chef = 0, Alien = 1, Woman = 2, Stickman = 3, Witch = 4 };

// The member's name ("Chef", ...); "" for a value outside the enum.
std::string_view ModelTypeName(ModelType type);

}  // namespace Game::Scripts

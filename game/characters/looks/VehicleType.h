#pragma once
#include <string_view>

namespace Game::Scripts {

enum class VehicleType { Hoverboard = 0, Thor = 1, None = 2, Boots = 3 };

// The member's name ("Hoverboard", ...); "" for a value outside the enum.
std::string_view VehicleTypeName(VehicleType type);

}  // namespace Game::Scripts

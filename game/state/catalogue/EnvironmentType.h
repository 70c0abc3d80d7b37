#pragma once

namespace Game::Scripts {

// The décor theme.
enum class EnvironmentType { Default = 0, Halloween = 1 };

}  // namespace Game::Scripts

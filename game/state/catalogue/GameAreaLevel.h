#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// The production area a character belongs to.
enum class GameAreaLevel { Pizza = 0, Donut = 1 };

}  // namespace ZorvStudio::ArcadeIdleSystem

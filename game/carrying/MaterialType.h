#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// The look a building part or an item takes.
enum class MaterialType { None = 0, Transparent = 1, Passive = 2, Active = 3 };

}  // namespace ZorvStudio::ArcadeIdleSystem

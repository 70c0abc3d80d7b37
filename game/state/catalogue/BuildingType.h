#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

enum class BuildingType { Simple = 0, Producer = 1, Crafter = 2, Warehouse = 3 };

// How a produced item moves into its slot.
enum class ProduceMethod { InPlace = 0, JumpOut = 1, LocalMove = 2, Custom = 3 };

}  // namespace ZorvStudio::ArcadeIdleSystem

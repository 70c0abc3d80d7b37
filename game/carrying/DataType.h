#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// Editor: the developer panel shows and edits the component's tunable values.
enum class DataType { Default = 0, Editor = 1 };

}  // namespace ZorvStudio::ArcadeIdleSystem

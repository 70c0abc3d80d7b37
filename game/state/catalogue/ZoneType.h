#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// How a zone is paid for.
enum class ZoneType { Currency = 0, Rewarded = 1 };

}  // namespace ZorvStudio::ArcadeIdleSystem

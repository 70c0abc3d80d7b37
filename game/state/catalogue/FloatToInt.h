#pragma once
// The one checked float-to-int conversion for values that come from tables: in-range values
// truncate toward zero; NaN, infinities and values outside int leave the target as it was and
// are logged (a plain cast of those is undefined).
#include <string_view>

namespace ZorvStudio::ArcadeIdleSystem {

// True when `target` took the truncated value.
bool TryTruncateToInt(float value, int& target, std::string_view what);

}  // namespace ZorvStudio::ArcadeIdleSystem

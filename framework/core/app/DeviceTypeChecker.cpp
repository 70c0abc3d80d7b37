/*
 * Turns pixels and density into inches, then judges the screen by its diagonal and side ratio.
 */
#include "framework/core/app/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

namespace ZorvStudio {

float DeviceTypeChecker::DeviceDiagonalSizeInInches(const ScreenMetrics& screen) {
    if (screen.dpi <= 0.0f) return 0.0f;
    float w = static_cast<float>(screen.width) / screen.dpi;
    float h = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(w * w + h * h);
}

bool DeviceTypeChecker::IsTablet(const ScreenMetrics& screen) {
    int longSide = std::max(screen.width, screen.height);
    int shortSide = std::min(screen.width, screen.height);
    if (shortSide <= 0) return false;
    // The integer division still cuts exactly at two: 2047 by 1024 gives 1 and passes, 2048 by
    // 1024 gives 2 and fails.
    return DeviceDiagonalSizeInInches(screen) > 6.5f && longSide / shortSide < 2;
}

}  // namespace ZorvStudio

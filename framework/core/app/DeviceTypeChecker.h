#pragma once
// Tells tablets from phones by screen size and shape.

namespace ZorvStudio {

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;  // 0 when the device does not say
};

class DeviceTypeChecker {
public:
    // 0 when the density is unknown.
    static float DeviceDiagonalSizeInInches(const ScreenMetrics& screen);
    // Above 6.5 inches, and the long side less than twice the short one.
    static bool IsTablet(const ScreenMetrics& screen);
};

}  // namespace ZorvStudio

#pragma once
// Number helpers: range mapping, rounding, small random offsets.

namespace ZorvStudio {

class NumberExtensions {
public:
    // (number − xMin) × (yMax − yMin) / (xMax − xMin) + yMin; the number itself when the input
    // range is empty or reversed.
    static float Map(float number, float xMin, float xMax, float yMin, float yMax);
    // Map, then limited to [yMin, yMax] when asked.
    static float Remap(float number, float xMin, float xMax, float yMin, float yMax, bool shouldClamp);
    static double Remap(double number, double xMin, double xMax, double yMin, double yMax, bool shouldClamp);
    // Computed in single precision and truncated toward zero before the clamp.
    static int Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp);
    // n / x to the nearest whole number (an exact half to the even one), times x.
    static double RoundToNearest(double n, double x);
    // Uniform in [−f, f].
    static float RandomItself(float f);
    static float ToZeroIfNegative(float value) { return value > 0.0f ? value : 0.0f; }
    static int ToZeroIfNegative(int value) { return value > 0 ? value : 0; }
};

}  // namespace ZorvStudio

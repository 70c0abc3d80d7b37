/*
 * Maps numbers linearly between ranges, rounds to multiples and draws random offsets. The Remap
 * overloads all go through the single-precision Map, so double and large int arguments are rounded
 * to float first.
 */
#include "framework/core/extensions/NumberExtensions.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace ZorvStudio {

float NumberExtensions::Map(float number, float xMin, float xMax, float yMin, float yMax) {
    // Only a zero or negative difference is below the smallest positive float, so this keeps empty
    // and reversed ranges away from the division.
    if (xMax - xMin < std::numeric_limits<float>::denorm_min()) return number;
    return (number - xMin) * (yMax - yMin) / (xMax - xMin) + yMin;
}

float NumberExtensions::Remap(float number, float xMin, float xMax, float yMin, float yMax, bool shouldClamp) {
    float result = Map(number, xMin, xMax, yMin, yMax);
    if (shouldClamp) {
        if (result < yMin) result = yMin;
        if (result > yMax) result = yMax;
    }
    return result;
}

double NumberExtensions::Remap(double number, double xMin, double xMax, double yMin, double yMax, bool shouldClamp) {
    return Remap(static_cast<float>(number), static_cast<float>(xMin), static_cast<float>(xMax),
                 static_cast<float>(yMin), static_cast<float>(yMax), shouldClamp);
}

namespace {

// Truncation toward zero that saturates instead of overflowing.
int TruncateToInt(float value) {
    // NaN fails both comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) return 0;
    // 2147483648 is exactly representable as a float while the largest int is not, hence the >=
    // against the first value outside the range.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int NumberExtensions::Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp) {
    int result = TruncateToInt(Map(static_cast<float>(number), static_cast<float>(xMin), static_cast<float>(xMax),
                                   static_cast<float>(yMin), static_cast<float>(yMax)));
    if (shouldClamp) {
        if (result < yMin) result = yMin;
        if (result > yMax) result = yMax;
    }
    return result;
}

double NumberExtensions::RoundToNearest(double n, double x) {
    double v = n / x;
    double r = std::floor(v + 0.5);
    // With x = 2, n = 5 gives v = 2.5 and r = 3, which is odd, so r drops to 2 and the result is
    // 4; n = 7 gives r = 4, which stays, and the result is 8.
    if (r - v == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;  // halves go to the even neighbour
    return r * x;
}

float NumberExtensions::RandomItself(float f) { return engine::Random::Range(-f, f); }

}  // namespace ZorvStudio

/*
 * A small colour value with component-wise arithmetic, usable in constant expressions. The
 * operators treat alpha like the other channels and do not clamp, so results may leave the normal
 * range. Lerp limits t before it hands over to LerpUnclamped, which is built from the same
 * operators.
 */
#pragma once
// Linear RGBA colour with components normally in [0, 1].
#include <iosfwd>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color() equals black and not clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // Declared here and defined below the struct, because Color is still incomplete at this point.
    static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray, grey;

    static Color Lerp(Color from, Color to, float t);
    // A t outside 0 to 1 extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    // Equal when the squared difference of all four components is below 1e-10.
    friend constexpr bool operator==(Color x, Color y) {
        Color d = x - y;
        // A difference of 0.000005 in one channel squares to 2.5e-11 and counts as equal; 0.00002
        // gives 4e-10 and does not.
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The warm yellow designers know, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// "RGBA(r, g, b, a)" with three decimals.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace engine

/*
 * Provides whole-number vector arithmetic that widens to Vector2 where floats are needed. The
 * conversion runs one way: nothing here turns a Vector2 into integers, so callers choose their own
 * rounding.
 */
#pragma once
// Integer grid coordinates in two dimensions.
#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Floats hold whole numbers exactly only up to 2^24, so 16777217 becomes 16777216.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero, one, up, down, left, right;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    // The factor is an int, so a float passed here is truncated first: 1.5f scales by 1. Convert
    // to Vector2 for fractional scaling.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return a * d; }
    constexpr Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    constexpr Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    // Compares both components exactly, without the tolerance that Vector2 uses.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

inline std::ostream& operator<<(std::ostream& out, const Vector2Int& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine

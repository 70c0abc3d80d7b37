/*
 * Provides integer arithmetic on three components, with a one-way implicit conversion to Vector3
 * for code that works in floats. Operators return new values, and the compound forms store such a
 * result back into the object.
 */
#pragma once
// Integer grid coordinates in three dimensions.
#include <ostream>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    // Being implicit, this lets a grid cell go wherever a Vector3 is expected. Components beyond
    // 2^24 in size may be rounded.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    // Plain int arithmetic: results must fit in an int, since signed overflow is undefined
    // behaviour.
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    // A float factor is converted to int before multiplying, so 0.5f yields the zero vector.
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return a * d; }
    constexpr Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    constexpr Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    // Exact on all three components, so unlike Vector3 equality it is transitive.
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
// Depth grows along +z, matching Vector3::forward.
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

inline std::ostream& operator<<(std::ostream& out, const Vector3Int& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine

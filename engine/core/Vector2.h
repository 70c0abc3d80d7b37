/*
 * Defines a small value type whose componentwise arithmetic and products are constexpr and inline,
 * while operations needing square roots or trigonometry are only declared. Binary operators take
 * copies and return new values, and the compound forms assign such a result back to the object.
 * Indexing is inline as well and calls out of line only to report a bad index.
 */
#pragma once
// Two-component float vector; converts to and from Vector3 implicitly (z dropped, or z = 0).
#include <iosfwd>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Not explicit, so Vector3 results can be assigned straight to a Vector2. A round trip loses
    // depth: (1, 2, 3) comes back as (1, 2, 0).
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    // The type is still incomplete here, so the constants are only declared and get their
    // constexpr definitions below the class.
    static const Vector2 zero, one, up, down, left, right;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero when the length is below 1e-5.
    Vector2 normalized() const;
    void Normalize();
    // 0, 1 for x, y; any other index logs an error and reads x.
    float& operator[](int index);
    float operator[](int index) const;
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    // Multiplies per component, like Scale, and is not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Points closer than about 1e-5 compare equal, so equality is not transitive: x values 0, 8e-6
    // and 1.6e-5 match their neighbours, but the first and last differ. Don't rely on it for hash
    // keys. A vector holding NaN is unequal even to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // The vector turned a quarter counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t is not clamped: going from x = 0 to x = 10 with t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // Mirrors correctly only for a unit inNormal: (1, -1) against (0, 1) gives (1, 1).
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // currentVelocity is both input and output, so the caller must pass the same variable on each
    // step of one motion.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

private:
    static void ReportBadIndex(int index);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

// Index 0 and bad indices share the last return, so the reference is valid whatever the index.
// Writing to v[5] therefore logs an error and then changes x.
inline float& Vector2::operator[](int index) {
    if (index == 1) return y;
    if (index != 0) ReportBadIndex(index);
    return x;
}

inline float Vector2::operator[](int index) const {
    if (index == 1) return y;
    if (index != 0) ReportBadIndex(index);
    return x;
}

// "(x, y)" with two decimals.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine

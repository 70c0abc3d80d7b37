#pragma once
// Rotations as unit quaternions: left-handed, Y up, angles in degrees,
// Euler angles applied Z first, then X, then Y.
#include <iosfwd>

#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Rotation about Z, then X, then Y (q = qy * qx * qz), in degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The angles that Euler turns back into this rotation, each in [0, 360). X is kept in
    // [0, 90] or [270, 360); at X = +-90 the whole yaw goes to Y and Z is 0.
    Vector3 eulerAngles() const;
    // An axis of (nearly) zero length gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Angle in degrees in [0, 360]; identity gives angle 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Looks along forward with the top towards up. A zero forward gives identity; an up
    // parallel to forward turns the shortest way from Vector3::forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // Shortest rotation taking the direction of from onto that of to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc: cheaper, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns by at most maxDegreesDelta towards to (away from it when negative), never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // A quaternion of (nearly) zero length gives identity.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Applies rhs first, then lhs.
    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    constexpr Quaternion& operator*=(Quaternion rhs) { return *this = *this * rhs; }
    // Rotates a point.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Equal when the rotations are within about 0.16 degrees; q and -q compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 0.000001f; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// "(x, y, z, w)" with five decimals.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine

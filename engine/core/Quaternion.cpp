/*
 * Turns angles, axes and directions into quaternions, reads angles back out of them, and blends
 * between them. Euler is a product of three AngleAxis turns; LookRotation builds a basis for
 * FromColumns, or hands over to FromToRotation when up gives no sideways direction; RotateTowards
 * measures with Angle and steps with SlerpUnclamped. Nothing here keeps state between calls.
 * Inverse, Angle and the blends take their inputs to be of unit length.
 */
#include "engine/core/Quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Same bound as operator==. A dot of 0.999999 is about 0.16 degrees, and Angle reports anything
// closer as exactly 0.
constexpr float kEqualDot = 1.0f - 0.000001f;

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// The rotation whose matrix has these columns (an orthonormal, right-side-up basis).
Quaternion FromColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    // Each branch divides by s, four times the component it takes from the diagonal. Choosing a
    // large component keeps s away from zero: a half turn about Y has trace -1, so the Y branch
    // runs with s = 4 and gives (0, 1, 0, 0).
    float trace = c0.x + c1.y + c2.z;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(c1.z - c2.y) / s, (c2.x - c0.z) / s, (c0.y - c1.x) / s, 0.25f * s};
    }
    if (c0.x > c1.y && c0.x > c2.z) {
        float s = std::sqrt(1.0f + c0.x - c1.y - c2.z) * 2.0f;
        return {0.25f * s, (c1.x + c0.y) / s, (c2.x + c0.z) / s, (c1.z - c2.y) / s};
    }
    if (c1.y > c2.z) {
        float s = std::sqrt(1.0f + c1.y - c0.x - c2.z) * 2.0f;
        return {(c1.x + c0.y) / s, 0.25f * s, (c2.y + c1.z) / s, (c2.x - c0.z) / s};
    }
    float s = std::sqrt(1.0f + c2.z - c0.x - c1.y) * 2.0f;
    return {(c2.x + c0.z) / s, (c2.y + c1.z) / s, 0.25f * s, (c0.y - c1.x) / s};
}

// Degrees into [0, 360) after rounding to float, so 359.9999999 does not come out as 360.
float WrapDegrees(double radians) {
    float degrees = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in float; this brings
    // it back to 0.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees + 0.0f;  // no "-0"
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The right factor acts first. eulerAngles reads matrix terms that hold for this order only,
    // so the two must change together.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double: near X = +-90 the matrix terms that carry Y and Z get small.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero;
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double r00 = 1 - 2 * (qy * qy + qz * qz), r01 = 2 * (qx * qy - qw * qz), r02 = 2 * (qx * qz + qw * qy);
    double r12 = 2 * (qy * qz - qw * qx), r20 = 2 * (qx * qz - qw * qy), r21 = 2 * (qy * qz + qw * qx);
    double r22 = 1 - 2 * (qx * qx + qy * qy);
    // r02 and r22 are sin Y and cos Y, both times cos X, and r12 is -sin X. The hypot is never
    // negative, which keeps X within -90 to 90 before wrapping.
    double cosX = std::hypot(r02, r22);
    double angleX = std::atan2(-r12, cosX);
    if (cosX < 1e-5) {
        // Gimbal lock: Y and Z turn about the same axis, so Y takes all of it.
        return {WrapDegrees(angleX), WrapDegrees(std::atan2(-r20, r00)), 0.0f};
    }
    double angleY = std::atan2(r02, r22);
    // Z from the matrix with Y undone, so it makes up for any rounding in Y.
    double cosY = std::cos(angleY), sinY = std::sin(angleY);
    double angleZ = std::atan2(-(cosY * r01 - sinY * r21), cosY * r00 - sinY * r20);
    return {WrapDegrees(angleX), WrapDegrees(angleY), WrapDegrees(angleZ)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float length = axis.magnitude();
    if (length < 0.00001f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length here lets callers pass an axis of any length. A 90 degree turn about
    // up gives about (0, 0.707, 0, 0.707).
    Vector3 v = axis * (std::sin(half) / length);
    return {v.x, v.y, v.z, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    // acos and the square root below need w within [-1, 1], so a larger one is normalized first.
    Quaternion q = Mathf::Abs(w) > 1.0f ? normalized() : *this;
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // With no vector part there is no axis to recover, so right stands in; w = -1 comes out as 360
    // degrees about it.
    if (s < 0.000001f) {
        axis = Vector3::right;
    } else {
        axis = Vector3{q.x, q.y, q.z} / s;
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // up before f gives the right-hand side in this left-handed system; swapping them would mirror
    // the basis.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    // up need not be perpendicular to forward, so the top column is rebuilt from the other two.
    return FromColumns(r, Vector3::Cross(f, r), f).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float cosine = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + cosine both vanish, so a half turn about a
    // perpendicular axis is used.
    if (cosine < -1.0f + 0.000001f) {
        Vector3 axis = Vector3::Orthogonal(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // These terms are the half-angle quaternion scaled by twice the cosine of the half angle, so
    // normalizing gives it without trigonometry. At 90 degrees, w = 1 beside a unit axis becomes
    // 0.707 each.
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

// The conjugate, which undoes the rotation only at unit length.
Quaternion Quaternion::Inverse(Quaternion rotation) { return {-rotation.x, -rotation.y, -rotation.z, rotation.w}; }

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence Abs; Min keeps rounding above 1 out of acos.
    float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > kEqualDot) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // A negative dot means the long way round; negating b keeps the rotation and takes the short
    // arc.
    if (cosine < 0.0f) {
        b = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    // Nearly the same rotation: the sine below would vanish, and a straight blend is exact enough.
    if (cosine > 0.9995f) return Normalize(Sum(a, Scaled(Sum(b, Scaled(a, -1.0f)), t)));
    float theta = std::acos(cosine);
    float sinTheta = std::sin(theta);
    // t = 0 gives weights 1 and 0. Halfway through a 90 degree turn theta is 45 degrees and both
    // are about 0.541. t outside [0, 1] extrapolates.
    float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    float weightB = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, weightA), Scaled(b, weightB)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // 30 degrees allowed out of 90 gives t = 1/3. Only the top is capped, so a negative delta
    // turns away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) return identity;
    return Scaled(q, 1.0f / length);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << FormatFloats("", {q.x, q.y, q.z, q.w}, 5);
}

}  // namespace engine

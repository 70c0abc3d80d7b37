/*
 * Implements the Vector2 operations that need square roots, trigonometry or logging, and leaves
 * the constexpr arithmetic inline in the header. Lengths flow from sqrMagnitude through magnitude
 * into normalized and Distance. Nothing here keeps state between calls: the velocity that
 * SmoothDamp updates belongs to the caller.
 */
#include "engine/core/Vector2.h"

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

constexpr float kNormalizeEpsilon = 0.00001f;
constexpr float kEpsilonNormalSqrt = 1e-15f;

}  // namespace

void Vector2::ReportBadIndex(int index) {
    Log::Error(StrCat("Vector2 index ", index, " is out of range: use 0 (x) or 1 (y)."));
}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    float length = magnitude();
    if (length > kNormalizeEpsilon) return *this / length;
    return zero;
}

void Vector2::Normalize() { *this = normalized(); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    // The zero-distance test keeps the division below from seeing a zero length. A negative
    // maxDistanceDelta skips the arrival test and moves away: from (0, 0) towards (3, 4) with -5
    // gives about (-3, -4).
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    float sqrLength = vector.sqrMagnitude();
    // A zero vector returns here, before the division.
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // A converted temporary can't bind to the non-const Vector3& parameter, so the velocity goes
    // through a named copy and is written back afterwards.
    Vector3 velocity = currentVelocity;
    Vector2 result = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = velocity;
    return result;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << FormatFloats("", {v.x, v.y}, 2); }

}  // namespace engine

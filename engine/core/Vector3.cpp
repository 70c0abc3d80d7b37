/*
 * Computes the Vector3 operations that need roots, trigonometry or logging, including damped
 * following and interpolation of directions. SlerpUnclamped and RotateTowards split a vector into
 * direction and length, turn the direction with RotatePerpendicular, then apply the new length.
 * Where a vector is too short to have a direction, or the two are almost parallel, they fall back
 * to straight-line movement. No state is kept here, and SmoothDamp carries its motion in the
 * caller's velocity.
 */
#include "engine/core/Vector3.h"

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

constexpr float kNormalizeEpsilon = 0.00001f;
// Compared with the product of two lengths, which is why it is far smaller than the limit for a
// single length.
constexpr float kEpsilonNormalSqrt = 1e-15f;

// Rotates the unit vector v by angle radians about the unit axis at right angles to it.
Vector3 RotatePerpendicular(Vector3 v, Vector3 axis, float angle) {
    // This is Rodrigues' rotation formula without its term along the axis, which is zero because v
    // is perpendicular to it. Turning right a quarter about up gives Cross(up, right), which is
    // back.
    return v * std::cos(angle) + Vector3::Cross(axis, v) * std::sin(angle);
}

// Moves a length towards another by at most maxDelta, never past it.
float MoveLength(float from, float to, float maxDelta) {
    // A negative maxDelta moves away from the goal: from 2 towards 5 with -1 gives 1.
    float delta = to - from;
    if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
    return from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

void Vector3::ReportBadIndex(int index) {
    Log::Error(StrCat("Vector3 index ", index, " is out of range: use 0 (x), 1 (y) or 2 (z)."));
}

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    float length = magnitude();
    if (length > kNormalizeEpsilon) return *this / length;
    return zero;
}

void Vector3::Normalize() { *this = normalized(); }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any length above the cutoff: (3, 4, 0)
    // onto (2, 0, 0) is 6 / 4 times (2, 0, 0), or (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    float sqrLength = Dot(planeNormal, planeNormal);
    // A near-zero normal defines no plane, so the vector stays whole. Project returns zero for the
    // same input, so the two parts still add up to the vector.
    if (sqrLength < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only picks the sign: right to up is +90 about forward and -90 about back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The negated test also catches a NaN deltaTime. A step of zero leaves both the position and
    // currentVelocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    // Limiting the gap to maxSpeed * smoothTime is what bounds the speed. The target is then moved
    // to match the shortened gap, so the real one is saved first for the overshoot test.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the real target in the direction of
    // travel. Clearing the velocity as well stops the next step from carrying on past it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 directionA = a / lengthA;
    float cosine = Dot(directionA, b / lengthB);
    // Nearly parallel vectors have a cross product close to zero, which gives no usable turn axis.
    if (cosine > 1.0f - kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    // Length and angle are blended separately: halfway from (1, 0, 0) to (0, 2, 0) is a 45 degree
    // turn with length 1.5, about (1.06, 1.06, 0).
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Opposite directions have no plane of their own: turn through any perpendicular one.
    Vector3 axis = cosine < -1.0f + kNormalizeEpsilon ? Orthogonal(directionA) : Cross(a, b).normalized();
    float angle = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f)) * t;
    return RotatePerpendicular(directionA, axis, angle) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude();
    float lengthTarget = target.magnitude();
    // Without two usable directions there is nothing to turn, so only maxMagnitudeDelta limits the
    // step.
    if (lengthCurrent <= kNormalizeEpsilon || lengthTarget <= kNormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 directionCurrent = current / lengthCurrent;
    float cosine = Dot(directionCurrent, target / lengthTarget);
    if (cosine > 1.0f - kNormalizeEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle;
    Vector3 axis;
    if (cosine < -1.0f + kNormalizeEpsilon) {
        axis = Orthogonal(directionCurrent);
        angle = maxRadiansDelta;
    } else {
        axis = Cross(current, target).normalized();
        // Capping at the remaining angle stops the turn on the target direction. acos needs no
        // clamp because the branches above have already taken cosines near 1 and -1.
        angle = Mathf::Min(maxRadiansDelta, std::acos(cosine));
    }
    float length = MoveLength(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return RotatePerpendicular(directionCurrent, axis, angle) * length;
}

Vector3 Vector3::Orthogonal(Vector3 n) {
    // Cross with the world axis least aligned with n, so the result never degenerates.
    Vector3 reference = Mathf::Abs(n.x) < 0.57735f ? right : (Mathf::Abs(n.y) < 0.57735f ? up : forward);
    // A unit n with both |x| and |y| at 0.57735 or more has |z| of at most about that, so forward
    // can't be parallel to it. For n = right the reference is up, and the result is forward.
    return Cross(n, reference).normalized();
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << FormatFloats("", {v.x, v.y, v.z}, 2); }

}  // namespace engine

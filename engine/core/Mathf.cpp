/*
 * Scalar maths built in layers on a few small helpers. Repeat wraps a value into a range,
 * DeltaAngle uses it to find the shorter turn, and the angle forms of MoveTowards and SmoothDamp
 * hand that turn to their plain versions. The int roundings go through SaturatedInt, so huge
 * values and NaN convert without undefined behaviour. No state is kept here: the velocity of
 * SmoothDamp belongs to the caller, who passes the same variable back on the next step.
 */
#include "engine/core/Mathf.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A float to int cast out of range is undefined; clamp to the int range instead.
int SaturatedInt(float f) {
    if (std::isnan(f)) return 0;
    // The bound is 2^31, which a float holds exactly; the largest int, 2^31 - 1, has no float of
    // its own. -2^31 is a valid int, hence the strict test on the lower side.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

constexpr int kLargestPowerOfTwo = 1 << 30;

}  // namespace

float Mathf::Sin(float f) { return std::sin(f); }
float Mathf::Cos(float f) { return std::cos(f); }
float Mathf::Tan(float f) { return std::tan(f); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Sqrt(float f) { return std::sqrt(f); }

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Min(result, v);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Max(result, v);
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = Min(result, v);
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = Max(result, v);
    return result;
}

float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float p) { return std::log(f) / std::log(p); }
float Mathf::Log10(float f) { return std::log10(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }

float Mathf::Round(float f) {
    // Independent of the floating-point rounding mode, so results never depend on who set it.
    float below = std::floor(f);
    float fraction = f - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    // Exactly half: keep the even neighbour. 2.5 has below 2 and stays 2; -2.5 has below -3, where
    // fmod gives -1, so it becomes -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::CeilToInt(float f) { return SaturatedInt(std::ceil(f)); }
int Mathf::FloorToInt(float f) { return SaturatedInt(std::floor(f)); }
int Mathf::RoundToInt(float f) { return SaturatedInt(Round(f)); }

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360; the result is not
    // wrapped back.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given, so 350 can step straight to 10. Otherwise the
    // step stays on the scale of current: 350 towards 10 by 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A zero step would divide by zero in the overshoot guard below.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    // Chase a point at most maxChange away, which limits the speed; the real target is kept for
    // the guard below.
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides are equal when the step passed the real target: going from 0 to 10, an output of
    // 10.2 makes both true. Snap to it and drop the velocity, or the next step would carry on
    // beyond.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Restate the target on the scale of current, so 350 to 10 becomes 350 to 370 and the spring
    // takes the short way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding that lands just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: with length 3, t = 4 gives 3 - 1 = 2, on the way back down.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude. The Epsilon term keeps it above zero, as the
    // strict comparison would otherwise reject 0 against 0.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value >= kLargestPowerOfTwo) return kLargestPowerOfTwo;
    // Subtracting 1 first lets exact powers map to themselves. The shifts then fill every bit
    // below the highest: 5 becomes 4, then 7, then 8.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // 5 lies 1 above 4 and 3 below 8, so it gives 4; 6 is a tie and gives 8.
    return value - previous < next - value ? previous : next;
}

}  // namespace engine

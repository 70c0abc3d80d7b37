/*
 * Evaluates the easing curves that the header does not inline and supplies their printable names.
 * EaseValue settles both ends itself and passes on only t strictly between 0 and 1, so
 * EaseValueInside can use formulas that miss the ends slightly. Its switch computes a curve on the
 * spot or calls a helper from the unnamed namespace. Within a family the out curve is the in curve
 * turned half round, and the in-out curve joins two half-size pieces at t = 0.5. No state is kept
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
// Elastic: amplitude 1, period 0.3 (0.45 for InOut), so the phase shift is period / 4.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Four parabolas of equal steepness, meeting at 1/d, 2/d and 2.5/d with value 1. Since n is d
// squared, the first reaches 1 exactly at 1/d. Each later arc is centred on its span and lifted to
// touch 1 at both ends: the span 1/d to 2/d has half-width 0.5/d, so the arc rises 0.25 and needs
// a lift of 0.75. Changing n or d alone would open jumps at the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// With t shifted to end at 0, the amplitude grows from 2^-10 to 1. The quarter-period shift puts
// the sine at -1 there, and the leading minus turns that into 1.
float InElastic(float t) {
    const float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod);
}

// Starts at exactly 1 - 1 = 0, but at t = 1 the fading wave still leaves about 0.0005, which the
// pinned end in EaseValue hides.
float OutElastic(float t) {
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    const float s = kElasticInOutPeriod / 4.0f;
    // Maps t to [-1, 1] so the halves meet at 0, where the wave is -1 and both branches give 0.5.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - s) * (2.0f * kPi) / kElasticInOutPeriod);
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// Negative until t passes about 0.63, with its lowest value, about -0.1, near t = 0.42.
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

float OutBack(float t) {
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

// Each half is drawn at half height, which would also halve the overshoot; the factor 1.525 widens
// it so the dip is again about -0.1.
float InOutBack(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// In-out of a power curve: the "in" half scaled into [0, 0.5], mirrored for the rest.
float InOutPower(float t, int power) {
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, static_cast<float>(power));
    // For t = 0.75 and power 3 this is 1 - 0.5 * 0.5^3 = 0.9375, the mirror of 0.0625 at t = 0.25.
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(power));
}

float Power(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }

}  // namespace

// Linear, InQuad and OutQuad are also answered in EaseValue, so the two copies must stay in step.
float EaseValueInside(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            // The exponent climbs from -10 to 0 here and falls back to -10 below, so both halves
            // give 0.5 in the middle.
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25, OutBounce(0.5) is 0.765625, so the result is 0.5 * 0.234375, about
            // 0.117.
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is not an enumerator; it eases linearly.
    return t;
}

// The enumerator's number is the index, so the names must keep the declaration order of Ease; a
// name missing in the middle would shift those after it.
const char* EaseName(Ease ease) {
    static constexpr const char* kNames[] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    };
    auto index = static_cast<size_t>(ease);
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Unknown";
}

}  // namespace engine

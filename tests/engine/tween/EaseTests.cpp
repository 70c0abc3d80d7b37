/*
 * Checks the easing functions against formulas written here in double precision, so an error in
 * the engine's own arithmetic cannot hide in the expected value. One test walks the reference
 * table at five points with a small tolerance, a second demands exact ends and clamping for every
 * ease in kAllEases, and a third pins a few values that can be worked out by hand. A size check
 * ties the table to kAllEases, so an ease added there also needs a formula here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The standard curves, written out independently in double precision.
constexpr double kPi = 3.14159265358979323846;
// c1 sets how far the back curves overshoot, and c2 is the larger amount for the in-out form. c4
// and c5 turn scaled progress into an angle: with 10 * x, c4 gives one sine wave per 0.3 of
// progress, and with 20 * x, c5 gives one per 0.225.
constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

// Four parabolas of the same steepness, shifted so that neighbours meet at 1. At x = 2 / 2.75 the
// second arc is 0.5 / 2.75 from its low point, giving 0.25 + 0.75 = 1, and the third starts from
// 0.0625 + 0.9375 = 1.
double OutBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * std::pow(x - 1.5 / d1, 2) + 0.75;
    if (x < 2.5 / d1) return n1 * std::pow(x - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(x - 2.625 / d1, 2) + 0.984375;
}

struct Reference {
    Ease ease;
    std::function<double(double)> f;
};

const Reference kReferences[] = {
    {Ease::Linear, [](double x) { return x; }},
    {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
    {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {Ease::InQuad, [](double x) { return x * x; }},
    {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, [](double x) { return x * x * x; }},
    {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo,
     [](double x) {
         // Without this case the formula would give 2^-10 / 2, about 0.0005, at 0 instead of 0.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
    {Ease::InOutCirc,
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InElastic,
     [](double x) { return x == 0 || x == 1 ? x : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
    {Ease::OutElastic,
     [](double x) { return x == 0 || x == 1 ? x : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
    {Ease::InOutElastic,
     [](double x) {
         if (x == 0 || x == 1) return x;
         // Both halves give 0.5 at x = 0.5: the power is 1 there, and the sine of -1.125 * c5, a
         // quarter turn back, is -1.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack,
     [](double x) {
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); }},
    {Ease::OutBounce, [](double x) { return OutBounce(x); }},
    {Ease::InOutBounce,
     [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
};

TEST(Ease, EveryCurveMatchesTheStandardFormulaAtQuarterPoints) {
    ASSERT_EQ(std::size(kReferences), std::size(kAllEases)) << "every ease needs a reference";
    for (const Reference& ref : kReferences) {
        // These five points are exact in float, so the cast adds no error of its own.
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(EaseValue(ref.ease, static_cast<float>(t)), ref.f(t), 2e-6)
                << EaseName(ref.ease) << " at " << t;
        }
    }
}

TEST(Ease, EveryCurveStartsExactlyAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAllEases) {
        // Compared exactly, as a tolerance would let through a curve that stops just short of its
        // end.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        // Out of range progress is clamped.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    }
}

TEST(Ease, KnownLandmarks) {
    // Values any animator recognises: the back overshoot peak and the bounce's first landing.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f), 1.0876975, 1e-6);
    // c3 / 8 - c1 / 4 = 0.3376975 - 0.425395. OutBack mirrors it as 1 - InBack(1 - x).
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f), -0.0876975, 1e-6);
    // Rounding 1 / 2.75 to float may pick either of two arcs, but both give 1 here.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.075f), 1.0, 1e-6);  // crosses 1 a quarter period in
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
}

}  // namespace

/*
 * Evaluates curves at chosen times to pin their shape between keys, their hold beyond the ends and
 * how added keys are kept.
 */
#include <gtest/gtest.h>

#include "framework/core/states/AnimationCurve.h"

using ZorvStudio::AnimationCurve;

TEST(AnimationCurve, LinearAndEasedSegments) {
    AnimationCurve linear = AnimationCurve::Linear(0, -80, 1, 0);
    // A quarter of the way from -80 to 0 is -80 + 0.25 * 80 = -60.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), -60.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), -80.0f);  // held outside the keys
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 0.0f);
    AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// Keys may be added out of order, and a repeated time keeps the later value. The middle tangent is
// the slope between its neighbours, (4 - 0) / (2 - 0) = 2.
TEST(AnimationCurve, SmoothTangentsFollowTheKeys) {
    AnimationCurve curve;
    curve.AddKey(1, 1);
    curve.AddKey(0, 0);
    curve.AddKey(2, 2);
    curve.AddKey(2, 4);  // replaces
    curve.SmoothTangents();
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
    EXPECT_GT(curve.Evaluate(1.5f), 1.0f);
    EXPECT_LT(curve.Evaluate(1.5f), 4.0f);
}

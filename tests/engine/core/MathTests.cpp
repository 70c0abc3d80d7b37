// Maths with the behaviour game code relies on: axis conventions, clamping and edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
namespace {

// Compares each component with an absolute tolerance, so a failure shows which axis is off, and
// prints both whole vectors for context.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// q and -q are the same rotation.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f; }

// ---- Mathf ----

TEST(Mathf, LerpFamilyClampsAndHandlesDegenerateRanges) {
    // The fraction is clamped to 0..1 before use: 10 + 10 * 0.25 = 12.5, while 2.0 and -1.0 stop
    // at the ends. The unclamped form carries on to 10 + 10 * 2 = 30.
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // Reversed ends are valid: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5.0f), 0.0f);  // no division by zero
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);  // the short way across 0
    // At the midpoint the smoothed curve meets the straight line, so this pins the middle and the
    // next line the clamped end.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    // One unit is left and the step is 3, so the result is the target itself.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The gap from 350 to 10 is 20 degrees, less than the step of 50, so the target comes back as
    // given: 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(Mathf, AnglesWrapIntoTheirRanges) {
    // 350 - 10 = 340, which is more than half a turn, so it wraps to 340 - 360 = -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // 540 is one turn plus 180. An exact half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 5), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 5), 4.0f);  // negative t wraps to the top, unlike fmod
    // The length itself wraps to 0, so the range includes 0 and excludes 5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 5), 0.0f);
    struct Case {
        float t, expected;
    };
    // The wave rises to 3 and falls back, with a period of 6: 4 gives 6 - 4 = 2, 6 gives 0, and 7
    // starts again at 1. Negative input mirrors, so -1 gives 1.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{4, 2}, Case{6, 0}, Case{7, 1}, Case{-1, 1}}) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 3), c.expected) << "t=" << c.t;
    }
}

TEST(Mathf, RoundingGoesHalfToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Exact ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up. The
    // values just either side of 2.5 show that the rule applies to ties and not to near ones.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2},
                   Case{-2.5f, -2}, Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-2.6f, -3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_FLOAT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
    // Floor goes towards negative infinity, where a plain cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Out of range and NaN saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    // NaN has no nearer end to saturate to, so it becomes 0.
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
}

TEST(Mathf, SignApproximatelyAndMinMax) {
    // Zero counts as positive: the result is 1, not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));  // relative for large values
    // Close to zero a relative tolerance would shrink to nothing, so a small absolute one decides,
    // and 1e-6 is already outside it.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FLOAT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // The explicit list type is needed because bare empty braces give the compiler no element
    // type. An empty list yields 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    // The next power would be 2^31, which does not fit an int, so the result stops at 2^30.
    EXPECT_EQ(Mathf::NextPowerOfTwo(std::numeric_limits<int>::max()), 1 << 30);
    // 5 is 1 away from 4 and 3 away from 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    // 3 is equally far from 2 and 4, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(3), 4);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootWithinMaxSpeed) {
    const float dt = 0.02f;
    const float maxSpeed = 5.0f;
    float position = 0.0f;
    float velocity = 0.0f;
    int framesToArrive = 0;
    // 400 steps of 0.02 s give 8 s, well beyond the 2 s that the speed limit alone requires.
    for (int frame = 1; frame <= 400; ++frame) {
        float previous = position;
        // SmoothDamp updates velocity through its reference, so the same variable has to be passed
        // on every step for the motion to stay continuous.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, maxSpeed, dt);
        EXPECT_LE(position, 10.0f);
        EXPECT_GE(position, previous);
        // The speed limit allows 5 * 0.02 = 0.1 units per step; the factor 1.001 leaves room for
        // float rounding.
        EXPECT_LE((position - previous) / dt, maxSpeed * 1.001f);
        if (framesToArrive == 0 && position > 9.99f) framesToArrive = frame;
    }
    // Like the formula it follows, the spring settles a rounding error short of the target.
    EXPECT_TRUE(Mathf::Approximately(position, 10.0f)) << position;
    // 10 units at 5 per second take at least 2 s; an unlimited spring would be much faster.
    EXPECT_GE(framesToArrive * dt, 2.0f);

    // Overshoot guard: a fast velocity towards a near target lands on it and stops.
    float v = 100.0f;
    // At speed 100 a 0.02 s step could cover 2 units, but the target is 0.1 away. The velocity
    // must drop to zero as well, or the next step would carry on past the target.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, v, 0.3f, Mathf::Infinity, dt), 10.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);

    // A zero step changes nothing and leaves the velocity finite.
    float still = 2.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, still, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(still, 2.0f);

    // The target 10 lies 20 degrees ahead of 350, so the angle settles at 350 + 20 = 370 and is
    // not wrapped back into one turn.
    float angleVelocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 500; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angleVelocity, 0.2f, Mathf::Infinity, dt);
    EXPECT_NEAR(angle, 370.0f, 1e-3f);  // went forwards across 360, not back through 180
}

// ---- Vectors ----

TEST(Vector3, MoveTowardsLerpDistance) {
    Vector3 a{0, 0, 0};
    Vector3 b{3, 4, 0};
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), 5.0f);
    // The points form a 3-4-5 triangle, so one unit along the line is (3/5, 4/5, 0).
    ExpectNear(Vector3::MoveTowards(a, b, 1.0f), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vector3::MoveTowards(a, b, 5.0f), b);
    // The gap is about 0.14, less than the step of 1. Components are compared directly below
    // because the == of Vector3 accepts small differences.
    Vector3 landed = Vector3::MoveTowards({2.9f, 3.9f, 0}, b, 1.0f);
    EXPECT_TRUE(landed.x == b.x && landed.y == b.y && landed.z == b.z) << landed;  // exactly, not approximately
    ExpectNear(Vector3::Lerp(a, b, 0.5f), {1.5f, 2, 0});
    ExpectNear(Vector3::Lerp(a, b, 3.0f), b);
    ExpectNear(Vector3::LerpUnclamped(a, b, 2.0f), {6, 8, 0});
    // The length 5 is cut to 2.5, which halves each component and keeps the direction.
    ExpectNear(Vector3::ClampMagnitude(b, 2.5f), {1.5f, 2, 0});
}

TEST(Vector3, ProjectionsAndAngles) {
    Vector3 v{2, 3, 4};
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::up), {2, 0, 4});
    ExpectNear(Vector3::ProjectOnPlane(v, {0, 5, 0}), {2, 0, 4});  // normal need not be unit
    // A zero normal defines no plane, so the vector comes back unchanged instead of turning into
    // NaN.
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    // The target direction need not be unit length: the dot product 8 over the squared length 4
    // gives 2, times (0, 0, 2).
    ExpectNear(Vector3::Project(v, {0, 0, 2}), {0, 0, 4});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, {1, 1, 0}), 45.0f, 1e-3f);
    // A zero vector has no direction; the angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Left-handed, Y up: right to forward is a turn to the left, negative about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
}

TEST(Vector3, SlerpAndRotateTowardsTurnDirectionAndLength) {
    // Direction and length are blended separately: the direction turns 45 degrees while the length
    // goes halfway from 1 to 3, giving 2.
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f), Vector3{1, 0, 1}.normalized() * 2.0f);
    Vector3 halfway = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);  // opposite: any perpendicular
    EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::right), 0.0f, 1e-5f);
    float quarter = Mathf::PI / 4.0f;
    // The two limits act independently: 45 of the 90 degrees are turned, and the length grows by
    // 0.5 from 1 towards 2.
    ExpectNear(Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f, quarter, 0.5f),
               Vector3{1, 0, 1}.normalized() * 1.5f);
    ExpectNear(Vector3::RotateTowards(Vector3::right, Vector3::forward, 10.0f, 10.0f), Vector3::forward);
    // Opposite vectors leave the plane of the turn open, so the checks cover the length and the
    // angle turned, not a particular direction.
    Vector3 turned = Vector3::RotateTowards(Vector3::right, Vector3::left, Mathf::PI / 2.0f, 0.0f);
    EXPECT_NEAR(turned.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::right), 90.0f, 1e-3f);
}

TEST(Vector3, SmoothDampReachesTargetWithinMaxSpeed) {
    Vector3 position;
    Vector3 velocity;
    Vector3 target{3, 0, 4};
    for (int i = 0; i < 1000; ++i) {
        Vector3 previous = position;
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 2.0f, 0.02f);
        EXPECT_LE(Vector3::Distance(previous, position), 2.0f * 0.02f * 1.001f);
        // The start is 5 units from the target, so this bound catches a path that swings further
        // away than where it began.
        EXPECT_LE(Vector3::Distance(position, target), 5.0f + 1e-4f);
    }
    EXPECT_EQ(position, target);
}

TEST(Vector3, EqualityToleranceIndexAndText) {
    // Equality has a tolerance: a difference of about 1e-6 passes and one of 1e-4 does not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    Vector3 v{1, 2.5f, -3};
    EXPECT_EQ(v[2], -3.0f);
    std::ostringstream text;
    text << v;
    EXPECT_EQ(text.str(), "(1.00, 2.50, -3.00)");
    // The capture has to exist before the bad index is read, or the error would not be counted.
    LogCapture log;
    EXPECT_EQ(v[3], 1.0f);  // misuse is reported and reads x
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(Vector2, AnglesConversionsAndHelpers) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);  // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    // A quarter turn counter-clockwise maps (x, y) to (-y, x).
    EXPECT_EQ(Vector2::Perpendicular({2, 1}), Vector2(-1, 2));
    // The conversions are implicit both ways: going to 2D drops z, and coming back fills it with
    // 0.
    Vector2 flat = Vector3{1, 2, 3};
    EXPECT_EQ(flat, Vector2(1, 2));
    Vector3 lifted = Vector2{4, 5};
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    // The product is taken per component; it is not a dot product.
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
    Vector2 velocity;
    Vector2 p;
    for (int i = 0; i < 500; ++i) p = Vector2::SmoothDamp(p, {1, 1}, velocity, 0.1f, Mathf::Infinity, 0.02f);
    EXPECT_EQ(p, Vector2(1, 1));
}

// ---- Quaternion ----

struct EulerCase {
    // Degrees about x, y and z, in the order Quaternion::Euler takes them.
    Vector3 euler;
    Vector3 right, up, forward;  // where the rotation sends each axis, derived by hand
};

TEST(Quaternion, EulerFollowsZThenXThenY) {
    // Cases with one angle fix the turning direction of each axis, and those with several fix the
    // order. For (90, 90, 0), X first sends up to forward, then Y sends forward to right, hence
    // (1, 0, 0). With Y first, up would stay put and then tilt to (0, 0, 1).
    const EulerCase cases[] = {
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{-90, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{30, 45, 60}, {0.6597f, 0.75f, -0.0474f}, {-0.4356f, 0.433f, 0.7891f}, {0.6124f, -0.5f, 0.6124f}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler);
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * Vector3::right, c.right, 1e-3f);
        ExpectNear(q * Vector3::up, c.up, 1e-3f);
        ExpectNear(q * Vector3::forward, c.forward, 1e-3f);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z)));
    }
}

TEST(Quaternion, EulerAnglesInvertEulerWithinTheirRanges) {
    struct Case {
        Vector3 in, out;
    };
    // Negative angles come back with 360 added, so -30 becomes 330. In the (90, 30, 40) case yaw
    // and roll turn about one line in opposite directions, so they merge into a yaw of 30 - 40 =
    // -10, reported as 350 with a roll of 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{0, -90, 0}, {0, 270, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-90, 45, 0}, {270, 45, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},   // gimbal lock: yaw and roll share an axis, Y
                                        // takes it all
        {{120, 0, 0}, {60, 180, 180}},  // X beyond 90 comes back as the equivalent triple
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The tolerance is in degrees here, and wider than the default used for positions.
        ExpectNear(e, c.out, 2e-2f);
    }
    // Any rotation survives the round trip, and every angle is in [0, 360).
    RandomSource random(7);
    for (int i = 0; i < 500; ++i) {
        Quaternion q = random.rotation();
        Vector3 e = q.eulerAngles();
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(e[k], 0.0f);
            EXPECT_LT(e[k], 360.0f);
        }
        // The rebuilt quaternion may come out as -q, so the check compares rotations instead of
        // components.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << q << " -> " << e;
    }
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUpUp) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // The default up would be parallel to this direction, so another one is passed. A pitch of -90
    // sends forward to up and up to back, matching both arguments.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up, Vector3::back), Quaternion::Euler(-90, 0, 0)));
    // A zero direction aims nowhere; the identity is returned.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    Vector3 direction = Vector3{1, 1, 1}.normalized();
    // The factor 5 checks that the length of the direction does not matter.
    Quaternion q = Quaternion::LookRotation(direction * 5.0f);
    ExpectNear(q * Vector3::forward, direction);
    Vector3 top = q * Vector3::up;
    // The cross product is the horizontal axis beside the view direction. A top perpendicular to
    // it has no sideways tilt, and the next check rules out the upside-down solution.
    EXPECT_NEAR(Vector3::Dot(top, Vector3::Cross(Vector3::up, direction)), 0.0f, 1e-5f);  // no roll
    EXPECT_GT(top.y, 0.0f);
    // Up parallel to forward still aims forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(Quaternion, SlerpLerpTakeTheShortArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    // Without clamping, t = 2 continues along the same arc to 2 * 90 = 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // A yaw of 270 is 90 degrees away in the negative direction, so halfway is -45 and not 135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // The negated quaternion is the same rotation but has a negative dot product with a. Blending
    // without flipping its sign would go the long way round.
    Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    Quaternion blended = Quaternion::Lerp(a, negated, 0.5f);
    // A straight blend of two unit quaternions is shorter than unit length, so Lerp has to
    // normalize its result.
    EXPECT_NEAR(Quaternion::Dot(blended, blended), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(blended, Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsAndAngle) {
    Quaternion from = Quaternion::identity;
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
    // The result must be exactly 0, so a rounding error in the dot product may not show up as a
    // tiny angle.
    EXPECT_EQ(Quaternion::Angle(to, to), 0.0f);
    EXPECT_EQ(Quaternion::Angle(to, Quaternion{-to.x, -to.y, -to.z, -to.w}), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 120.0f), to));
    // A negative step turns away from the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, -30.0f), Quaternion::Euler(0, -30, 0)));
    Quaternion step = from;
    int frames = 0;
    // 90 degrees in steps of 10 take 9 calls. The cap of 100 ends the loop with a failed count if
    // the steps never land on the target.
    while (!(step == to) && frames < 100) {
        step = Quaternion::RotateTowards(step, to, 10.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 9);
}

TEST(Quaternion, AxisAngleFromToAndInverse) {
    // The axis is not unit length on the way in and comes back normalized.
    Quaternion q = Quaternion::AngleAxis(120.0f, {1, 1, 0});
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    ExpectNear(axis, Vector3{1, 1, 0}.normalized());
    // No rotation means no defined axis, so the angle is 0 and the axis falls back to right.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);

    ExpectNear(Quaternion::FromToRotation(Vector3::right, {0, 2, 0}) * Vector3::right, Vector3::up);
    // Opposite vectors have a zero cross product, so the axis has to be found another way; the
    // check covers where forward ends up.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::up), Quaternion::identity);

    Quaternion r = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(r * Quaternion::Inverse(r), Quaternion::identity);
    Vector3 p{1, -2, 3};
    ExpectNear(Quaternion::Inverse(r) * (r * p), p);
    // Composition applies the right-hand rotation first.
    ExpectNear((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)) * Vector3::up,
               Quaternion::Euler(90, 90, 0) * Vector3::up);
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
}

// ---- Matrix4x4 ----

TEST(Matrix4x4, TrsMatchesQuaternionAndInverts) {
    Vector3 position{1, 2, 3};
    Quaternion rotation = Quaternion::Euler(30, 45, 60);
    Vector3 scale{2, 0.5f, 3};
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p{-1, 4, 2};
    // The matrix scales first, then rotates, then moves: p becomes (-2, 2, 6) before the rotation
    // is applied.
    ExpectNear(trs.MultiplyPoint(p), rotation * Vector3::Scale(scale, p) + position);
    ExpectNear(trs.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position);
    // A direction ignores the translation, so position is missing from the expected value.
    ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    ExpectNear(trs.GetColumn(3), position);
    Matrix4x4 product = trs * trs.inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
        }
    }
    ExpectNear(trs.inverse().MultiplyPoint(trs.MultiplyPoint(p)), p);
    // Product order: (a * b) applies b first.
    Matrix4x4 moveThenTurn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) * Matrix4x4::Translate({0, 0, 1});
    // The origin moves to (0, 0, 1) and then the yaw of 90 sends forward to right. The other order
    // would leave it at (0, 0, 1).
    ExpectNear(moveThenTurn.MultiplyPoint(Vector3::zero), {1, 0, 0});
}

TEST(Matrix4x4, ProjectionsInverseAndTranspose) {
    // The view looks along negative z. With a 90 degree vertical field the half height at distance
    // 1 is 1, and the aspect of 2 makes the half width 2, so (2, 1, -1) is a corner. Depth runs
    // from -1 at the near plane to 1 at the far one.
    Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    ExpectNear(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1});  // near plane
    ExpectNear(perspective.MultiplyPoint({0, 0, -10}), {0, 0, 1});  // far plane
    ExpectNear(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1});  // corner of the near plane
    // The projection makes the bottom row differ from (0, 0, 0, 1), so an inverse that assumes a
    // plain affine matrix would fail here.
    Matrix4x4 general = perspective * Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(5, 10, 15), {1, 2, 1});
    Matrix4x4 product = general.inverse() * general;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(product(i, i), 1.0f, 1e-4f);
    EXPECT_NEAR(product(0, 3), 0.0f, 1e-4f);
    EXPECT_NEAR(product(3, 2), 0.0f, 1e-4f);

    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 100);
    ExpectNear(ortho.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1});
    ExpectNear(ortho.MultiplyPoint({-4, -2, -100}), {-1, -1, 1});

    // A zero scale on y flattens space and cannot be undone; the zero matrix signals that.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);  // singular
    Matrix4x4 t = general.transpose();
    EXPECT_EQ(t(1, 3), general(3, 1));
    EXPECT_EQ(t.transpose(), general);
    Matrix4x4 m = Matrix4x4::identity;
    // The fourth value of row 2 sits in column 3, where it reads back as that column's z.
    m.SetRow(2, {1, 2, 3, 4});
    EXPECT_EQ(m.GetColumn(3).z, 4.0f);
}

// ---- Color, Rect, Bounds ----

TEST(Color, BlendsAndCompares) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::red * Color::gray, Color(0.5f, 0, 0, 1));
    // Scaling by a number affects alpha as well, whereas mixing two opaque colors above keeps it
    // at 1.
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NE(Color::white, Color(1, 1, 1, 0.99f));
}

TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r = Rect::MinMaxRect(0, 0, 10, 5);
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // max edge excluded
    // The four values are x, y, width and height, so the shared area is the corner from (9, 4) to
    // (10, 5).
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching is not overlapping
    // Moving the left edge keeps the right one in place, so the width shrinks to 10 - 2 = 8.
    r.SetXMin(2);
    EXPECT_EQ(r.xMax(), 10.0f);
    EXPECT_EQ(r.width, 8.0f);
}

TEST(Bounds, GrowsContainsIntersectsAndMeasures) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.extents, Vector3::one);
    // The box grows just as far as needed: max x goes from 1 to 3 and the other sides stay put.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_TRUE(b.Contains({3, 1, 1}));  // surface included
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    // A box of size 2 centred at x = 4 starts at x = 3, exactly where b ends; centred at 4.1 it
    // starts at 3.1 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({4.1f, 0, 0}, {2, 2, 2})));
    ExpectNear(b.ClosestPoint({5, 0, 3}), {3, 0, 1});
    ExpectNear(b.ClosestPoint({0, 0, 0}), {0, 0, 0});
    // The closest point is (3, 0, 1), so the squared distance is 2 * 2 + 2 * 2 = 8. Inside the box
    // it is 0.
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 0, 3}), 8.0f);
    EXPECT_EQ(b.SqrDistance({1, 0, 0}), 0.0f);
    Bounds other({10, 10, 10}, Vector3::zero);
    b.Encapsulate(other);
    EXPECT_EQ(b.max(), Vector3(10, 10, 10));
}

}  // namespace
}  // namespace engine

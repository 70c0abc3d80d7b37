/*
 * Checks the geometry of Spline against shapes whose answers can be worked out by hand: length,
 * conversion between percent and distance, travel, projection and facing. Tests set control points
 * on a fresh spline and query it straight away without stepping the engine, so a change of points,
 * type, closing or followed transform has to show in the next query. Later tests cover points that
 * follow transforms, and splines with too few points to have a length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/splines/Spline.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-3f;

// Members are initialised in declaration order, so the engine is running by the time
// GameObject::Create makes the path. Keep engine first.
struct SplineTest : ::testing::Test {
    Engine engine;
    Spline* spline = GameObject::Create("path")->AddComponent<Spline>();
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(SplineTest, LinearLengthIsTheSumOfItsLegs) {
    // The closed square shows that the leg from the last point back to the first counts: three
    // legs of 2 plus the closing one make 8.
    struct Case {
        std::vector<Vector3> points;
        bool closed;
        float length;
    } cases[] = {
        {{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, false, 7.0f},
        {{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true, 8.0f},
        {{{0, 0, 0}, {0, 5, 0}}, false, 5.0f},
    };
    spline->SetType(SplineType::Linear);
    for (const Case& c : cases) {
        spline->SetPoints(c.points);
        spline->SetClosed(c.closed);
        EXPECT_NEAR(spline->length(), c.length, 1e-4f);
        EXPECT_NEAR(spline->PercentToDistance(1.0f), c.length, 1e-4f);
    }
}

TEST_F(SplineTest, CatmullRomRunsThroughEveryControlPoint) {
    std::vector<Vector3> points{{0, 0, 0}, {4, 0, 1}, {6, 1, 5}, {2, 0, 8}};
    spline->SetPoints(points);
    for (bool closed : {false, true}) {
        spline->SetClosed(closed);
        // The same four points are checked open and closed, since closing adds a segment and so
        // moves the percent at which a control point sits.
        for (int i = 0; i < 4; ++i) ExpectNear(spline->Evaluate(spline->ControlPointPercent(i)).position, points[i]);
    }
    // Evenly spaced points on a line give the straight line itself.
    spline->SetClosed(false);
    spline->SetPoints({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(spline->length(), 10.0f, 1e-3f);
    ExpectNear(spline->Evaluate(0.25f).position, {2.5f, 0, 0});
}

TEST_F(SplineTest, PercentAndDistanceConvertBothWays) {
    spline->SetPoints({{0, 0, 0}, {4, 0, 3}, {8, 0, -2}, {12, 0, 4}});
    const float total = spline->length();
    // The points span 12 units in x and also swing in z, so the path must be longer than 12. That
    // keeps the fixed distances used below, up to 6.5, well inside it.
    ASSERT_GT(total, 12.0f);
    // Starts below zero so that the strict comparison also holds for the first distance, which is
    // 0.
    float previous = -1.0f;
    for (float p : {0.0f, 0.05f, 0.2f, 1.0f / 3.0f, 0.5f, 0.77f, 0.999f, 1.0f}) {
        float d = spline->PercentToDistance(p);
        EXPECT_GT(d, previous);
        previous = d;
        EXPECT_NEAR(spline->DistanceToPercent(d), p, 1e-4f);
    }
    for (float d : {0.0f, 1.0f, 6.5f, total * 0.5f, total})
        EXPECT_NEAR(spline->PercentToDistance(spline->DistanceToPercent(d)), d, 1e-3f);
    // Control points sit at their percents; out-of-range values clamp.
    EXPECT_NEAR(spline->PercentToDistance(spline->ControlPointPercent(2)), spline->ControlPointDistance(2), 1e-3f);
    EXPECT_EQ(spline->DistanceToPercent(-3.0f), 0.0f);
    EXPECT_EQ(spline->DistanceToPercent(total + 3.0f), 1.0f);
    EXPECT_NEAR(spline->PercentToDistance(2.0f), total, 1e-4f);
}

TEST_F(SplineTest, DistanceTracksArcLength) {
    // A quarter circle of radius 10 through five points: its length is about 5 pi.
    std::vector<Vector3> points;
    // Five points 22.5 degrees apart, from 0 to 90 degrees.
    for (int i = 0; i <= 4; ++i) {
        float a = 0.5f * 3.14159265f * static_cast<float>(i) / 4.0f;
        points.push_back({10.0f * std::cos(a), 0, 10.0f * std::sin(a)});
    }
    spline->SetPoints(points);
    EXPECT_NEAR(spline->length(), 5.0f * 3.14159265f, 0.05f);
    // Equal distances are equal arcs, whatever the spacing of the parameter.
    Vector3 a = spline->Evaluate(spline->DistanceToPercent(2.0f)).position;
    Vector3 b = spline->Evaluate(spline->DistanceToPercent(4.0f)).position;
    Vector3 c = spline->Evaluate(spline->DistanceToPercent(6.0f)).position;
    // Chords stand in for arcs here: 2 units of arc on radius 10 is 0.2 rad, a chord of about
    // 1.997, wherever on the circle it is taken.
    EXPECT_NEAR(Vector3::Distance(a, b), Vector3::Distance(b, c), 0.01f);
}

TEST_F(SplineTest, TravelStopsAtOpenEndsAndWrapsClosedOnes) {
    spline->SetType(SplineType::Linear);
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    // Three open legs of 10 make 30 units, so 5 units from the start is 1/6. The next two ask for
    // 100 units from the middle, where 15 remain either way, and stop at the ends.
    EXPECT_NEAR(spline->Travel(0.0f, 5.0f), 1.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(spline->Travel(0.5f, 100.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(spline->Travel(0.5f, 100.0f, SplineDirection::Backward), 0.0f, 1e-5f);
    spline->SetClosed(true);  // length 40
    // 0.75 of 40 is 30; 15 more makes 45, which wraps to 5, or 0.125. Going back 10 from there
    // gives -5, which wraps to 35, or 0.875.
    EXPECT_NEAR(spline->Travel(0.75f, 15.0f), 0.125f, 1e-5f);
    EXPECT_NEAR(spline->Travel(0.125f, 10.0f, SplineDirection::Backward), 0.875f, 1e-5f);
}

TEST_F(SplineTest, ProjectFindsTheNearestPlace) {
    spline->SetType(SplineType::Linear);
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The nearest place is straight across on the first leg, 4 units along a path of 20, hence
    // 0.2.
    SplineSample s = spline->Project({4, 3, -2});
    ExpectNear(s.position, {4, 0, 0});
    EXPECT_NEAR(s.percent, 0.2f, 1e-5f);
    EXPECT_NEAR(spline->Project({30, 0, 30}).percent, 1.0f, 1e-5f);

    spline->SetType(SplineType::CatmullRom);
    spline->SetPoints({{0, 0, 0}, {4, 0, 3}, {8, 0, -2}, {12, 0, 4}});
    for (float p : {0.1f, 0.45f, 0.8f}) {
        SplineSample on = spline->Evaluate(p);
        // At right angles to the path, so stepping 0.3 sideways from a sample should project back
        // to the percent it came from.
        Vector3 side = Vector3::Cross(on.up, on.forward);
        EXPECT_NEAR(spline->Project(on.position + side * 0.3f).percent, p, 2e-3f);
    }
}

TEST_F(SplineTest, SamplesFaceAlongThePath) {
    spline->SetType(SplineType::Linear);
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Both legs are 10 long, so 0.25 is the middle of the flat leg and 0.75 the middle of the
    // vertical one.
    SplineSample flat = spline->Evaluate(0.25f);
    ExpectNear(flat.forward, Vector3::right);
    ExpectNear(flat.up, Vector3::up);
    ExpectNear(flat.rotation() * Vector3::forward, Vector3::right);
    // Straight up: up still comes out at right angles to forward.
    SplineSample climb = spline->Evaluate(0.75f);
    ExpectNear(climb.forward, Vector3::up);
    // World up is parallel to forward here and cannot serve as the sample's up. The checks ask for
    // a unit vector at right angles and leave its direction open.
    EXPECT_NEAR(climb.up.magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vector3::Dot(climb.up, climb.forward), 0.0f, kTol);
}

TEST_F(SplineTest, MovingAControlPointTransformChangesTheLength) {
    spline->SetType(SplineType::Linear);
    Transform* end = GameObject::Create("end")->transform();
    end->SetPosition({5, 0, 0});
    spline->AddPoint(Vector3::zero);
    spline->AddPoint(end);
    EXPECT_NEAR(spline->length(), 5.0f, 1e-5f);
    uint32_t version = spline->version();

    end->SetPosition({8, 0, 0});
    // Asked before the version is compared, so the spline has already had to take in the move by
    // then.
    EXPECT_NEAR(spline->length(), 8.0f, 1e-5f);
    EXPECT_NE(spline->version(), version);
    // A parent's move reaches the point too.
    Transform* holder = GameObject::Create("holder")->transform();
    end->SetParent(holder);
    // end stays at 8 in x and gains 6 in z from its parent, so the leg from the origin is the root
    // of 64 + 36, which is 10.
    holder->SetPosition({0, 0, 6});
    EXPECT_NEAR(spline->length(), 10.0f, 1e-5f);
    // A destroyed control point keeps its last place.
    Object::DestroyImmediate(holder->gameObject());
    EXPECT_EQ(spline->GetPointTransform(1), nullptr);
    EXPECT_NEAR(spline->length(), 10.0f, 1e-5f);
}

// A path of fixed points is not re-read between changes, so each way a point turns fixed or follows
// a transform again must leave the remaining transform points followed.
TEST_F(SplineTest, TransformPointsStayFollowedAsPointsAreReplaced) {
    spline->SetType(SplineType::Linear);
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    a->SetPosition({2, 0, 0});
    b->SetPosition({4, 0, 0});
    spline->AddPoint(Vector3::zero);
    spline->AddPoint(a);
    spline->AddPoint(b);
    spline->SetPointTransform(2, b);     // the same point given again
    spline->SetPoint(0, Vector3::zero);  // a fixed point replaced by a fixed point
    // The fixed value equals where a stands now, so the length stays 4. What matters is that b,
    // still a transform point, is picked up when it moves to 7.
    spline->SetPoint(1, {2, 0, 0});      // one transform point turned fixed
    EXPECT_NEAR(spline->length(), 4.0f, 1e-5f);
    b->SetPosition({7, 0, 0});
    EXPECT_NEAR(spline->length(), 7.0f, 1e-5f);

    spline->SetPoint(2, {7, 0, 0});  // none follows a transform now
    b->SetPosition({9, 0, 0});
    EXPECT_NEAR(spline->length(), 7.0f, 1e-5f);
    spline->SetPointTransform(0, a);  // and one again
    a->SetPosition({-3, 0, 0});
    EXPECT_NEAR(spline->length(), 10.0f, 1e-5f);  // -3 to 2 to 7

    // Replaces the whole list, so a is no longer followed. Adding b afterwards must start
    // following again: 1 to the second point and 4 on to b make 5.
    spline->SetPoints({Vector3::zero, {1, 0, 0}});
    EXPECT_NEAR(spline->length(), 1.0f, 1e-5f);
    spline->AddPoint(b);
    b->SetPosition({1, 0, 4});
    EXPECT_NEAR(spline->length(), 5.0f, 1e-5f);
}

TEST_F(SplineTest, TooFewPointsAndBadIndicesAreSafe) {
    EXPECT_EQ(spline->length(), 0.0f);
    ExpectNear(spline->Evaluate(0.5f).position, Vector3::zero);
    spline->AddPoint({1, 2, 3});
    EXPECT_EQ(spline->length(), 0.0f);
    ExpectNear(spline->Evaluate(0.7f).position, {1, 2, 3});
    ExpectNear(spline->Project({9, 9, 9}).position, {1, 2, 3});
    // With a length of 0 there is nothing to divide by, and the answer must be 0 rather than NaN.
    EXPECT_EQ(spline->DistanceToPercent(4.0f), 0.0f);

    LogCapture log;
    spline->SetPoint(5, Vector3::one);
    // The cast names the Transform overload. A null transform adds no point and returns -1 in
    // place of an index, and together with the bad index above it accounts for the two errors.
    EXPECT_EQ(spline->AddPoint(static_cast<Transform*>(nullptr)), -1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_EQ(spline->pointCount(), 1);
}

}  // namespace

/*
 * Drives transform tweens frame by frame and checks where objects stand along the way and at the
 * end. Landings are mostly compared exactly and positions in mid-flight with a small tolerance.
 * Several rotation tests add up the turn of each frame, since an end pose cannot tell a full turn
 * from none. The test of repeatable shakes seeds the shared random generator before each run. The
 * last tests cover which object a tween belongs to and what becomes of it once that object is
 * destroyed.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestKit.h"

using namespace engine;
using tweentest::kFrame;

namespace {

struct TransformTweenTest : tweentest::TweenTest {};

// ---------------------------------------------------------------- moves and jumps

TEST_F(TransformTweenTest, LocalAndWorldMovesUnderAMovedParent) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    Transform& local = NewTransform("local", &parent);
    Transform& world = NewTransform("world", &parent);
    DOLocalMove(local, {1.0f, 2.0f, 3.0f}, 0.5f);
    DOMove(world, {1.0f, 2.0f, 3.0f}, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(local.localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The parent's 10 is added to a local move's end and taken from a world move's, hence 11 here
    // and -9 below.
    EXPECT_EQ(local.position(), Vector3(11.0f, 2.0f, 3.0f));
    EXPECT_EQ(world.position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(world.localPosition(), Vector3(-9.0f, 2.0f, 3.0f));
}

// Moves have a walk of their own; every ease must give there what it gives any other tween, frame by
// frame, across a restarted loop and onto the end.
TEST_F(TransformTweenTest, AMoveFollowsTheSameCurveAsAFloatTweenUnderEveryEase) {
    for (Ease ease : kAllEases) {
        Transform& t = NewTransform();
        value = 0.0f;
        DOMove(t, {1.0f, 0.0f, 0.0f}, 0.75f).SetEase(ease).SetLoops(2);
        Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.75f).SetEase(ease).SetLoops(2);
        // Two loops of 0.75 s take 90 frames; the last 10 check that both values stay on the end.
        for (int frame = 1; frame <= 100; ++frame) {
            engine.Step(kFrame);
            // Compared exactly, so a move that rounds differently by a single bit fails. ASSERT
            // stops at the first such frame rather than reporting all that follow.
            ASSERT_EQ(t.position().x, value) << EaseName(ease) << " at frame " << frame;
        }
        EXPECT_EQ(value, 1.0f) << EaseName(ease);
    }
}

TEST_F(TransformTweenTest, SingleAxisMovesTouchOnlyTheirAxisAndRunSideBySide) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1.0f, 1.0f, 1.0f});
    // The x move overlaps the y move for the first half second and the z move after it. Each must
    // write its own axis alone, or it would undo what another has done.
    DOMoveX(t, 4.0f, 1.0f);
    DOMoveY(t, -2.0f, 0.5f);
    DOLocalMoveZ(t, 7.0f, 1.0f).SetDelay(0.5f);
    Seconds(0.4f);
    EXPECT_EQ(t.position().z, 1.0f);  // still in its delay
    Seconds(0.1f);
    EXPECT_EQ(t.position().y, -2.0f);
    Seconds(1.0f);
    EXPECT_EQ(t.position(), Vector3(4.0f, -2.0f, 7.0f));
}

TEST_F(TransformTweenTest, AJumpRisesItsPowerAboveTheLineAtItsMidpointAndLandsOnItsEnd) {
    Transform& t = NewTransform();
    t.SetPosition({0.0f, 1.0f, 0.0f});
    const float power = 2.5f;
    DOJump(t, {4.0f, 3.0f, -2.0f}, power, 1, 1.0f);
    float highest = -1e9f;
    for (int f = 0; f < 30; ++f) {
        engine.Step(kFrame);
        // The straight line climbs from 1 to 3 in one second, so after frame f + 1 it is at 1 + 2
        // * (f + 1) / 60. Frame 30 puts the line at 2 and the jump at 4.5.
        highest = std::max(highest, t.position().y - (1.0f + 2.0f * (f + 1) * kFrame));  // above the line
    }
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 2.0f + power, 1e-3f);  // the line is at 2 halfway
    EXPECT_NEAR(highest, power, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(t.position(), Vector3(4.0f, 3.0f, -2.0f));
}

TEST_F(TransformTweenTest, SeveralJumpsTouchTheLineBetweenHops) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({0.0f, 5.0f, 0.0f});
    Transform& t = NewTransform("item", &parent);
    t.SetLocalPosition({2.0f, 0.0f, 0.0f});
    DOLocalJump(t, Vector3::zero, 1.0f, 2, 1.0f);
    // Two hops share the second, 0.5 s each, so the tops fall at 0.25 and 0.75 s. The parent's
    // height of 5 must not show in the local values.
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-3f);  // top of the first hop
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-3f);  // between the hops
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3::zero);
}

// ---------------------------------------------------------------- rotations and scale

// Sums the frame-to-frame turn about y, so whole turns are counted.
float TurnedAboutY(Engine& engine, Transform& t, int frames) {
    float turned = 0.0f, previous = t.eulerAngles().y;
    for (int f = 0; f < frames; ++f) {
        engine.Step(kFrame);
        const float now = t.eulerAngles().y;
        // DeltaAngle takes the short way round, so 350 to 20 counts as +30 and not -330. The sum
        // is right while a frame turns less than 180 degrees; the fastest turn here is 1800 / 60 =
        // 30.
        turned += Mathf::DeltaAngle(previous, now);
        previous = now;
    }
    return turned;
}

TEST_F(TransformTweenTest, FastBeyond360TurnsTheWholeWayAndFastTheShortWay) {
    Transform& beyond = NewTransform("beyond");
    DORotate(beyond, {0.0f, 1800.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnedAboutY(engine, beyond, 60), 1800.0f, 0.1f);  // five turns

    Transform& fast = NewTransform("fast");
    DORotate(fast, {0.0f, 1800.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnedAboutY(engine, fast, 60), 0.0f, 0.1f);  // already there

    Transform& shortWay = NewTransform("short");
    // From 0 the short way to 270 is -90, so half the time gives -45.
    DOLocalRotate(shortWay, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnedAboutY(engine, shortWay, 30), -45.0f, 0.1f);
    engine.Run(30, kFrame);
    EXPECT_NEAR(Quaternion::Angle(shortWay.localRotation(), Quaternion::Euler(0.0f, 270.0f, 0.0f)), 0.0f, 0.05f);
}

TEST_F(TransformTweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    Transform& t = NewTransform();
    const Quaternion start = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    t.SetLocalRotation(start);
    DOLocalRotate(t, {0.0f, 0.0f, 30.0f}, 0.5f, RotateMode::LocalAxisAdd);
    Seconds(0.5f);
    // The added turn is multiplied on the right, which applies it about the object's own z axis.
    // The starting tilt makes the order matter: from identity, both orders would give the same
    // rotation.
    EXPECT_EQ(t.localRotation(), start * Quaternion::Euler(0.0f, 0.0f, 30.0f));
}

TEST_F(TransformTweenTest, ARelativeFullTurnRestartingForEverKeepsTurning) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    DOLocalRotate(t, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    // 2.5 s at 360 degrees per second. A restart goes from 390 back to 30, which is the same pose,
    // so no backward turn is counted.
    EXPECT_NEAR(TurnedAboutY(engine, t, 150), 900.0f, 0.5f);
}

TEST_F(TransformTweenTest, ScaleByVectorByUniformAndByAxis) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    DOScale(a, {2.0f, 3.0f, 4.0f}, 0.5f);
    DOScale(b, 0.0f, 0.5f);
    // Starts once the uniform scale has reached 0, so y rises from 0 while x and z must stay
    // there.
    DOScaleY(b, 5.0f, 1.0f).SetDelay(0.5f);
    Seconds(0.5f);
    EXPECT_EQ(a.localScale(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(b.localScale(), Vector3::zero);
    Seconds(1.0f);
    EXPECT_EQ(b.localScale(), Vector3(0.0f, 5.0f, 0.0f));
}

TEST_F(TransformTweenTest, FromOnARotationStartsThereAndTurnsBack) {
    Transform& t = NewTransform();
    DOLocalRotate(t, {0.0f, 0.0f, 90.0f}, 0.5f).From();
    // Checked before a frame has run: From must place the object at once.
    EXPECT_EQ(t.localRotation(), Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Seconds(0.5f);
    EXPECT_EQ(t.localRotation(), Quaternion::identity);
}

// ---------------------------------------------------------------- punch and shake

struct OffsetCase {
    const char* name;
    std::function<Tween(Transform&)> make;
};

TEST_F(TransformTweenTest, PunchesAndShakesMoveAwayAndReturnToTheStart) {
    const OffsetCase cases[] = {
        {"punch position",
         [](Transform& t) {
             return DOPunchPosition(t, {0.0f, 1.0f, 0.0f}, 0.5f);
         }},
        {"punch scale",
         [](Transform& t) {
             return DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 8, 0.3f);
         }},
        {"punch rotation",
         [](Transform& t) {
             return DOPunchRotation(t, {0.0f, 0.0f, 20.0f}, 0.5f);
         }},
        {"shake position", [](Transform& t) { return DOShakePosition(t, 0.5f, 1.0f); }},
        {"shake scale",
         [](Transform& t) {
             return DOShakeScale(t, 0.5f, {0.3f, 0.3f, 0.0f});
         }},
        {"shake rotation", [](Transform& t) { return DOShakeRotation(t, 0.5f, 45.0f, 20, 180.0f, false); }},
    };
    for (const OffsetCase& c : cases) {
        Transform& t = NewTransform(c.name);
        // Starting values away from zero, and unequal per axis, tell a return to the start from a
        // return to zero or to another axis's value.
        t.SetLocalPosition({1.0f, 2.0f, 3.0f});
        t.SetLocalScale({1.0f, 1.5f, 2.0f});
        t.SetLocalRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
        const Vector3 position = t.localPosition(), scale = t.localScale();
        const Quaternion rotation = t.localRotation();
        c.make(t).SetEase(Ease::Linear);
        bool moved = false;
        for (int f = 0; f < 30; ++f) {
            engine.Step(kFrame);
            // Gathered over the frames, because the 30th ends the tween and puts everything back.
            // All three properties are watched since the cases differ in which one they drive.
            moved = moved || !(t.localPosition() == position) || !(t.localScale() == scale) ||
                    !(t.localRotation() == rotation);
        }
        EXPECT_TRUE(moved) << c.name;
        EXPECT_EQ(t.localPosition().x, position.x) << c.name;
        EXPECT_EQ(t.localPosition().y, position.y) << c.name;
        EXPECT_EQ(t.localScale().y, scale.y) << c.name;
        EXPECT_EQ(t.localRotation(), rotation) << c.name;
    }
}

std::vector<Vector3> ShakeWithSeed(Engine& engine, Transform& t, uint32_t seed) {
    // The seed must be set before the tween draws from Random. The 30 frames then cover the whole
    // 0.5 s, so one shake has ended before the next call starts its own on the same transform.
    Random::InitState(seed);
    t.SetLocalPosition(Vector3::zero);
    DOShakePosition(t, 0.5f, 2.0f);
    std::vector<Vector3> path;
    for (int f = 0; f < 30; ++f) {
        engine.Step(kFrame);
        path.push_back(t.localPosition());
    }
    return path;
}

TEST_F(TransformTweenTest, AShakeIsReproducibleUnderAFixedSeed) {
    Transform& t = NewTransform();
    const std::vector<Vector3> first = ShakeWithSeed(engine, t, 42);
    const std::vector<Vector3> again = ShakeWithSeed(engine, t, 42);
    const std::vector<Vector3> other = ShakeWithSeed(engine, t, 43);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        EXPECT_EQ(first[i].z, again[i].z);
    }
    // Compared in mid-shake, because a shake ends back at its start whatever the seed.
    EXPECT_FALSE(first[10] == other[10]);
    // Each point stays within the strength.
    for (const Vector3& p : first) EXPECT_LE(p.magnitude(), 2.0f * 1.7321f + 1e-4f);
}

TEST_F(TransformTweenTest, AGenericPlanarShakeStaysInItsPlaneAndReturns) {
    Vector2 anchored{5.0f, 5.0f};
    Tweens::Shake([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 0.5f, 10.0f, 10, 90.0f, true);
    float farthest = 0.0f;
    for (int f = 0; f < 30; ++f) {
        engine.Step(kFrame);
        farthest = std::max(farthest, Vector2::Distance(anchored, {5.0f, 5.0f}));
    }
    EXPECT_GT(farthest, 1.0f);
    // A Vector2 with both axes at full strength is 10 * sqrt(2) long, and 1.4143 is that root
    // rounded up. The three-axis shake above allows sqrt(3) for the same reason.
    EXPECT_LE(farthest, 10.0f * 1.4143f);
    EXPECT_EQ(anchored.x, 5.0f);
    EXPECT_EQ(anchored.y, 5.0f);
}

TEST_F(TransformTweenTest, ShortcutsTargetTheirTransform) {
    Transform& t = NewTransform();
    LogCapture log;
    Tween tween = DOMoveX(t, 1.0f, 1.0f).SetTarget(t.gameObject());
    EXPECT_TRUE(log.Contains("SetTarget on a shortcut tween is ignored"));
    EXPECT_EQ(Tweens::KillByTarget(&t), 1);
    EXPECT_FALSE(tween.IsActive());
}

// A copy made in the place of a destroyed one (its blocks reused) is not reached by the tweens
// the first one had.
TEST_F(TransformTweenTest, TweensOfADestroyedCopyNeverMoveTheCopyMadeAfterIt) {
    const Prefab templ("Item", [](Transform* parent) { return GameObject::Create("Item", parent); });
    GameObject* first = Instantiate(templ);
    DOMove(*first->transform(), Vector3(10.0f, 0.0f, 0.0f), 1.0f);
    DOMoveY(*first->transform(), 5.0f, 1.0f).SetDelay(0.5f);
    engine.Step(kFrame);
    Object::Destroy(first);
    // Destroy takes effect at the end of a frame, so this step must pass before the next copy can
    // take the freed place.
    engine.Step(kFrame);
    Transform& second = *Instantiate(templ)->transform();
    // Long enough for the delayed move too, which would have ended at 0.5 + 1 = 1.5 s.
    Seconds(1.5f);
    EXPECT_EQ(second.position(), Vector3::zero);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    EXPECT_EQ(Tweens::KillByTarget(&second), 0);
}

}  // namespace

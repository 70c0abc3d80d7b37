/*
 * Exercises the tween engine through single tweens and one sequence: timing, loops, kills, lost
 * targets, pausing, value types, awaiting from routines and record capacity. Tests advance a
 * simulated clock in fixed frames, then compare values, frame numbers and the order of callbacks,
 * exactly where a tween has landed and with a tolerance where it is still moving. The fixture's
 * engine is new for each test, so frame counts can be compared with plain numbers. The tests of
 * timers and of stale handles build engines of their own.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestKit.h"

using namespace engine;
using tweentest::kFrame;

namespace {

struct TweenTest : tweentest::TweenTest {};

// ---------------------------------------------------------------- landing and timing

TEST_F(TweenTest, AOneSecondMoveLandsExactlyOnItsEndOnTheFrameItCompletes) {
    Transform& t = NewTransform();
    t.SetPosition({0.1f, 0.2f, 0.3f});
    // These numbers have no exact float form, so start plus full distance can miss the end by a
    // bit; the exact checks below fail if it does.
    const Vector3 end{1.7f, -2.3f, 5.9f};
    std::vector<int> completeFrames;
    DOMove(t, end, 1.0f).OnComplete([&] { completeFrames.push_back(Time::frameCount()); });
    engine.Run(30, kFrame);
    EXPECT_NEAR(t.position().x, 0.1f + 1.6f * 0.75f, 1e-4f);  // OutQuad by default: 3/4 of the way at half time
    engine.Run(29, kFrame);
    EXPECT_NE(t.position().x, end.x);
    EXPECT_TRUE(completeFrames.empty());
    engine.Step(kFrame);
    EXPECT_EQ(t.position().x, end.x);
    EXPECT_EQ(t.position().y, end.y);
    EXPECT_EQ(t.position().z, end.z);
    engine.Run(30, kFrame);
    EXPECT_EQ(completeFrames, std::vector<int>{60});
}

TEST_F(TweenTest, CompletesOnTheLastFrameAtCommonFrameRates) {
    for (int fps : {30, 50, 60, 144}) {
        value = 0.0f;
        int completedAt = 0;
        // The frame count runs on through all four rates in one engine, so completion is measured
        // from here.
        const int first = Time::frameCount();
        TweenValue(3.3f, 1.0f).OnComplete([&] { completedAt = Time::frameCount() - first; });
        // 1 / 30 and its like are rounded in float, so the sum of fps deltas may not be exactly 1.
        // The tween must still complete on frame number fps, not one later.
        engine.Run(fps, 1.0f / static_cast<float>(fps));
        EXPECT_EQ(completedAt, fps) << fps << " fps";
        EXPECT_EQ(value, 3.3f) << fps << " fps";
    }
}

// Float frame deltas sum a hair short of the due time; every kind of timer must still land on the
// frame a tween of the same length completes on.
TEST(TimerTolerance, TimersDelayedDestroysAndTweensStartedTogetherEndOnOneFrame) {
    struct Host : MonoBehaviour {};
    struct Case {
        float wait, delta;
        int frame;
    };
    for (Case c : {Case{1.0f, 0.02f, 50}, Case{0.3f, 0.1f, 3}, Case{0.6f, 0.1f, 6}, Case{0.15f, 0.05f, 3}}) {
        // A new engine per case starts the frame count again, so the four results compare directly
        // with c.frame.
        Engine engine;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        Ref<GameObject> doomed = GameObject::Create("doomed");
        int scaled = 0, realtime = 0, tween = 0, destroyed = 0;
        // The lambda captures nothing and takes its data as parameters, because a coroutine's
        // parameters are copied into its frame, while captures stay in the lambda, a temporary
        // that is gone before the routine resumes.
        host->StartCoroutine([](float s, int* at) -> Routine {
            co_await WaitForSeconds(s);
            *at = Time::frameCount();
        }(c.wait, &scaled));
        host->StartCoroutine([](float s, int* at) -> Routine {
            co_await WaitForSecondsRealtime(s);
            *at = Time::frameCount();
        }(c.wait, &realtime));
        Object::Destroy(doomed.Get(), c.wait);
        float v = 0.0f;
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, c.wait).OnComplete([&tween] {
            tween = Time::frameCount();
        });
        // Two frames more than needed, so a timer late by one or two is reported with its frame
        // instead of as 0.
        for (int i = 0; i < c.frame + 2; ++i) {
            engine.Step(c.delta);
            // The reference turns false once the object is destroyed; the second condition keeps
            // the first frame where that was seen.
            if (!doomed && !destroyed) destroyed = Time::frameCount();
        }
        const std::string label = std::to_string(c.wait) + " s at " + std::to_string(c.delta);
        EXPECT_EQ(scaled, c.frame) << label;
        EXPECT_EQ(realtime, c.frame) << label;
        EXPECT_EQ(destroyed, c.frame) << label;
        EXPECT_EQ(tween, c.frame) << label;
    }
}

TEST_F(TweenTest, DelayPostponesTheStartAndOnStartFiresWhenItBegins) {
    int startedAt = 0;
    TweenValue(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { startedAt = Time::frameCount(); });
    engine.Run(29, kFrame);
    EXPECT_EQ(startedAt, 0);
    EXPECT_EQ(value, 0.0f);
    // Frame 30 begins the tween, frame 60 is its midpoint and frame 90 its end, so the delay comes
    // on top of the duration.
    engine.Step(kFrame);
    EXPECT_EQ(startedAt, 30);
    engine.Run(30, kFrame);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    engine.Run(30, kFrame);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, OnStartMayPlaceTheObjectBeforeTheStartIsRead) {
    Transform& t = NewTransform();
    DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnStart([&t] { t.SetPosition({6.0f, 0.0f, 0.0f}); });
    engine.Run(30, kFrame);
    // Halfway from 6 to 10. A start read before OnStart would be 0 and give 5.
    EXPECT_NEAR(t.position().x, 8.0f, 1e-3f);
}

struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAQuarter;  // value 1.25 s in (a 1 s loop from 0 to 10, Linear)
    float atEnd;
    int stepCompletes;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // A quarter into the second loop, Restart is at 2.5, Yoyo has come back from 10 to 7.5 and
    // Incremental adds 2.5 to the 10 already gained. Yoyo ends at the start after an even number
    // of loops and at 10 after an odd one.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 2.5f, 10.0f, 2},
        {LoopType::Yoyo, 2, 7.5f, 0.0f, 2},
        {LoopType::Incremental, 2, 12.5f, 20.0f, 2},
        {LoopType::Yoyo, 3, 7.5f, 10.0f, 3},
    };
    for (const LoopCase& c : cases) {
        value = 0.0f;
        int steps = 0, completes = 0;
        TweenValue(10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Seconds(1.25f);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops;
        // The rest of the loops and half a second more, to catch a loop or a completion too many.
        Seconds(static_cast<float>(c.loops) - 1.25f + 0.5f);
        EXPECT_EQ(value, c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0, completes = 0;
    Tween tween = TweenValue(10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    Seconds(10.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(tween.IsActive());
}

// ---------------------------------------------------------------- stopping

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndCallsOnKillNotOnComplete) {
    std::vector<std::string> calls;
    Tween tween = TweenValue(10.0f, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    Seconds(0.5f);
    const float at = value;
    tween.Kill();
    Seconds(1.0f);
    EXPECT_EQ(value, at);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    std::vector<std::string> calls;
    // With two loops still to play, Kill(true) must land on the end and call OnComplete before
    // OnKill.
    Tween tween = TweenValue(10.0f, 1.0f)
                      .SetLoops(3, LoopType::Restart)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Seconds(0.5f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CompleteOnADelayedTweenStartsItThenLandsIt) {
    std::vector<std::string> calls;
    Tween tween = TweenValue(4.0f, 1.0f).SetDelay(5.0f).OnStart([&] { calls.push_back("start"); }).OnComplete([&] {
        calls.push_back("complete");
    });
    // No frame has run and the delay has not passed, yet OnStart must come first, then OnComplete.
    tween.Complete();
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, KillByIdAndByTargetStopOnlyTheirTweens) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& c = NewTransform("c");
    DOMoveX(a, 10.0f, 1.0f).SetId(7);
    DOMoveX(b, 10.0f, 1.0f).SetId(8);
    DOMoveX(c, 10.0f, 1.0f);
    Tween onObject = TweenValue(10.0f, 1.0f).SetTarget(c.gameObject());  // another object than c's transform
    Seconds(0.25f);
    EXPECT_EQ(Tweens::KillById(7), 1);
    // Kills the move on c's transform but not onObject, whose target is the GameObject: the two
    // count as separate targets though they belong together.
    EXPECT_EQ(Tweens::KillByTarget(&c), 1);
    EXPECT_EQ(Tweens::KillById(99), 0);
    const float aAt = a.position().x, cAt = c.position().x;
    Seconds(1.0f);
    EXPECT_EQ(a.position().x, aAt);
    EXPECT_EQ(c.position().x, cAt);
    EXPECT_EQ(b.position().x, 10.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(onObject.IsActive());  // completed and auto-killed, not killed early
}

TEST_F(TweenTest, KillByTargetCanCompleteInstead) {
    Transform& t = NewTransform();
    int completes = 0;
    DOLocalMoveY(t, 3.0f, 1.0f).OnComplete([&] { ++completes; });
    Seconds(0.1f);
    EXPECT_EQ(Tweens::KillByTarget(&t, true), 1);
    EXPECT_EQ(t.localPosition().y, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetFindsRetargetedAndReusedRecordsRight) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    // Retargeted from a to b: it belongs to b only.
    Tween moved = TweenValue(10.0f, 1.0f).SetTarget(&a).SetTarget(&b);
    EXPECT_EQ(Tweens::KillByTarget(&a), 0);
    EXPECT_TRUE(moved.IsActive());
    // A record freed and reused by another target's tween is not reached through the first target.
    DOMoveX(a, 1.0f, 0.05f);
    // Twelve frames let the 0.05 s move complete and be auto-killed, which frees its record for
    // the next tween.
    Seconds(0.2f);
    Tween onB = DOMoveX(b, 5.0f, 1.0f);
    EXPECT_EQ(Tweens::KillByTarget(&a), 0);
    EXPECT_TRUE(onB.IsActive());
    // A kill callback that tweens the same target again is not killed by the same call.
    int kills = 0;
    DOMoveY(a, 2.0f, 1.0f).OnKill([&] {
        ++kills;
        DOMoveY(a, 4.0f, 1.0f);
    });
    // The callback starts a new tween on a while the kill is still under way. The new one must
    // outlive this call and be found by the next, hence 1 both times.
    EXPECT_EQ(Tweens::KillByTarget(&a), 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::KillByTarget(&a), 1);
    EXPECT_EQ(Tweens::KillByTarget(&b), 2);
}

TEST_F(TweenTest, LosingTheTargetCallsOnTargetLostOnceButNeverAtShutdown) {
    GameObject* go = GameObject::Create("flying");
    int lost = 0, kills = 0;
    Tween tween = DOMoveX(*go->transform(), 10.0f, 1.0f).OnTargetLost([&] { ++lost; }).OnKill([&] { ++kills; });
    Seconds(0.25f);
    Object::Destroy(go);
    Seconds(0.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(lost, 1);
    // Losing the target is an ending of its own: OnTargetLost runs and OnKill does not.
    EXPECT_EQ(kills, 0);

    // Killed or completed: no loss.
    Transform& t = NewTransform("kept");
    DOMoveX(t, 1.0f, 0.1f).OnTargetLost([&] { ++lost; });
    DOMoveY(t, 1.0f, 1.0f).OnTargetLost([&] { ++lost; }).Kill();
    // The first of these tweens completes and the second was killed at once, so neither adds to
    // lost.
    Seconds(0.5f);
    EXPECT_EQ(lost, 1);

    GameObject* last = GameObject::Create("at quit");
    DOMoveX(*last->transform(), 10.0f, 1.0f).OnTargetLost([&] { ++lost; });
    // Shutdown comes with the tween still running, which must not be reported as a lost target.
    engine.Shutdown();
    EXPECT_EQ(lost, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    GameObject* go = GameObject::Create("doomed");
    int kills = 0;
    Tween tween = DOMoveX(*go->transform(), 10.0f, 1.0f).OnKill([&] { ++kills; });
    Seconds(0.25f);
    Object::Destroy(go);
    engine.Step(kFrame);  // destroyed at the end of this frame
    engine.Step(kFrame);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheWalk) {
    // Kills itself from OnUpdate, halfway.
    Tween self = TweenValue(10.0f, 1.0f);
    // Set after the tween is made, because the callback needs a copy of its own handle.
    self.OnUpdate([this, self] {
        if (value >= 5.0f) self.Kill();
    });
    // Chains: each completion starts the next leg, up to three legs.
    float chained = 0.0f;
    int legs = 0;
    // Held in a std::function that it captures by reference, so the lambda can start itself again.
    // Legs run from 0 to 1, 1 to 2 and 2 to 3; the fourth call counts up and returns, which is why
    // legs ends at 4.
    std::function<void()> leg = [&] {
        if (++legs > 3) return;
        Tweens::To([&] { return chained; }, [&](float v) { chained = v; }, static_cast<float>(legs), 0.25f)
            .OnComplete([&] { leg(); });
    };
    leg();
    // A sequence whose callback kills it before its second step.
    float stepped = 0.0f;
    // Named before the steps are added so that the callback can hold a copy of the handle. The
    // kill comes at 0.25 s, where the second step would begin.
    Sequence s = Tweens::CreateSequence();
    s.AppendInterval(0.25f)
        .AppendCallback([s] { s.Kill(); })
        .Append(Tweens::To([&] { return stepped; }, [&](float v) { stepped = v; }, 1.0f, 0.25f));
    Seconds(2.0f);
    // The kill comes on the first frame at or past 5, and a frame moves the value by 10 / 60,
    // about 0.17.
    EXPECT_NEAR(value, 5.0f, 0.2f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(chained, 3.0f);
    EXPECT_EQ(stepped, 0.0f);
    EXPECT_EQ(TweenManager::Get().aliveCount(), 0);
}

// ---------------------------------------------------------------- time and order

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroWhileRealTimeOnesRun) {
    float realtime = 0.0f;
    int scaledStarts = 0;
    TweenValue(10.0f, 1.0f).OnStart([&] { ++scaledStarts; });
    Tweens::To([&] { return realtime; }, [&](float v) { realtime = v; }, 10.0f, 1.0f).SetUpdate(true);
    // Stops scaled time but not the tween made with SetUpdate(true), which follows real time.
    Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(scaledStarts, 0);
    EXPECT_EQ(realtime, 10.0f);
    Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    // The scaled tween makes up nothing for the frozen second: half a second after release it is
    // halfway.
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenTest, ATweenKeepsRunningOnAnInactiveObject) {
    GameObject* go = GameObject::Create("hidden");
    go->SetActive(false);
    DOLocalMove(*go->transform(), {1.0f, 2.0f, 3.0f}, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTest, TheLaterTweenOnTheSamePropertyWins) {
    // Both signs are tried, so the result cannot come from a rule such as the larger value
    // winning.
    for (float first : {10.0f, -10.0f}) {
        Transform& t = NewTransform();
        DOMoveX(t, first, 1.0f);
        DOMoveX(t, -first, 1.0f);
        Seconds(0.5f);
        EXPECT_LT(t.position().x * first, 0.0f) << first;
        Seconds(0.5f);
        EXPECT_EQ(t.position().x, -first);
    }
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween tween = TweenValue(10.0f, 1.0f);
    Seconds(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    tween.Play();
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    Seconds(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    int kills = 0;
    Tween tween = TweenValue(1.0f, 0.5f).SetAutoKill(false).OnKill([&] { ++kills; });
    Seconds(1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Kill();
    EXPECT_EQ(kills, 1);
}

// ---------------------------------------------------------------- values

TEST_F(TweenTest, AFloatThroughAGetterAndSetterCallsOnUpdateEachStep) {
    std::vector<float> seen;
    Tween tween = TweenValue(2.0f, 0.5f);
    tween.OnUpdate([&] { seen.push_back(value); });
    Seconds(1.0f);
    // 0.5 s is 30 frames, and the 30 after it must add no calls. ASSERT also stops the test before
    // back() below, which is undefined on an empty vector.
    ASSERT_EQ(seen.size(), 30u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 2.0f);
}

TEST_F(TweenTest, EveryValueTypeTweensToItsEnd) {
    int i = 0;
    Vector2 v2;
    Vector3 v3;
    Color color = Color::black;
    Quaternion q = Quaternion::identity;
    Tweens::To([&] { return i; }, [&](int v) { i = v; }, 7, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2(1.0f, -2.0f), 1.0f);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(1.0f, 2.0f, 3.0f), 1.0f);
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1.0f, 0.5f, 0.25f, 0.0f), 1.0f);
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, turned, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_TRUE(i == 3 || i == 4) << i;  // 3.5 rounds to the nearest whole number
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.2f);
    Seconds(0.5f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v2, Vector2(1.0f, -2.0f));
    EXPECT_EQ(v3, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(color, Color(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(q, turned);
}

TEST_F(TweenTest, RelativeAddsToTheStartAndFromReturnsToTheCurrentValue) {
    Transform& t = NewTransform();
    t.SetLocalPosition({3.0f, 0.0f, 0.0f});
    DOLocalMoveX(t, 2.0f, 1.0f).SetRelative();
    Seconds(1.0f);
    EXPECT_EQ(t.localPosition().x, 5.0f);

    DOLocalMoveX(t, 9.0f, 1.0f).From();
    EXPECT_EQ(t.localPosition().x, 9.0f);  // at once, before the first frame
    Seconds(1.0f);
    EXPECT_EQ(t.localPosition().x, 5.0f);

    value = 1.0f;
    // Relative makes the end 1 + 2 = 3; From then starts there and returns to 1.
    TweenValue(2.0f, 1.0f).SetRelative().From();
    EXPECT_EQ(value, 3.0f);
    Seconds(1.0f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ACustomCurveReplacesTheEase) {
    // Replaces the Linear set by TweenValue; halfway the curve gives 0.5 * 0.5 * 0.5 = 0.125.
    TweenValue(1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.125f, 1e-3f);
}

// ---------------------------------------------------------------- routines and capacity

struct Host : MonoBehaviour {};

TEST_F(TweenTest, ARoutineAwaitingATweenResumesWhenItCompletesOrIsKilled) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    Tween finishes = TweenValue(1.0f, 0.5f);
    float other = 0.0f;
    // At 5 s it cannot complete in the 50 frames below, so its routine resumes through the kill
    // alone.
    Tween killed = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 5.0f);
    int resumedAfterComplete = 0, resumedAfterKill = 0;
    auto wait = [](Tween t, int* frame) -> Routine {
        co_await t;
        *frame = Time::frameCount();
    };
    host->StartCoroutine(wait(finishes, &resumedAfterComplete));
    host->StartCoroutine(wait(killed, &resumedAfterKill));
    engine.Run(10, kFrame);
    killed.Kill();
    engine.Run(40, kFrame);
    // Within a frame the routine stage comes before the tween stage, so a completion is seen one
    // frame later, while a kill between two frames is seen in the second of them.
    EXPECT_EQ(resumedAfterKill, 11);      // the first routine stage after the kill
    EXPECT_EQ(resumedAfterComplete, 31);  // completed in frame 30's tween stage
}

TEST_F(TweenTest, CapacityIsSettableAndGrowsWithAWarningWhenExceeded) {
    Tweens::SetCapacity(2000, 1000);
    TweenManager& m = TweenManager::Get();
    EXPECT_EQ(m.tweenCapacity(), 2000);
    EXPECT_EQ(m.sequenceCapacity(), 1000);

    LogCapture log;
    // The lower capacity takes effect, so the third tween exceeds it. The total below allows one
    // warning in the whole capture: one for the tweens and none for the sequence, which fits its
    // capacity of 1.
    Tweens::SetCapacity(2, 1);
    for (int k = 0; k < 3; ++k) TweenValue(1.0f, 1.0f);
    Tweens::CreateSequence();
    EXPECT_EQ(log.Count("Tween capacity of 2 tweens exceeded", LogLevel::Warning), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_GT(m.tweenCapacity(), 2);
    EXPECT_EQ(Tweens::PlayingCount(), 4);

    Tweens::SetCapacity(0, 5);
    EXPECT_TRUE(log.Contains("must be at least 1"));
}

}  // namespace

namespace {

TEST(TweenHandles, AHandleFromAnEarlierEngineNeverReachesTheNext) {
    engine::Tween stale;
    {
        engine::Engine first;
        float x = 0;
        stale = engine::Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(stale.IsActive());
    }
    engine::Engine second;
    float y = 0;
    // Made the same way as the first, so a handle judged by its place in the records alone might
    // match it.
    engine::Tween fresh = engine::Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(stale.IsActive());
    stale.Kill();  // must leave the new engine's tween alone
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace

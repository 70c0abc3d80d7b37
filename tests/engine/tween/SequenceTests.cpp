/*
 * Plays sequences in a simulated engine and checks when their steps run and what they leave
 * behind. The fixture's Step builds a linear tween and Mark a callback, and both note the engine
 * time under a name; a test places them on a timeline, advances whole frames and compares the
 * notes with places worked out by hand. Other tests read the driven values to check loops, kills,
 * the sequence's own ease and delay, and the refusal of steps once it began.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestKit.h"

using namespace engine;
using tweentest::kFrame;

namespace {

struct SequenceTest : tweentest::TweenTest {
    // Keyed by name, so a replayed step overwrites its earlier time, while calls keeps every run
    // in order. A name that was not recorded reads as 0, which fails the timeline test because its
    // expected times are all 1 or later.
    std::map<std::string, float> startedAt, completedAt;
    std::vector<std::string> calls;

    // A 0-to-1 linear tween that records when it starts and completes.
    Tween Step(const std::string& name, float duration, float* v) {
        // The tween keeps the pointer, so the float must outlive it; name is copied because the
        // callbacks run after Step has returned.
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { startedAt[name] = Time::time(); })
            .OnComplete([this, name] { completedAt[name] = Time::time(); });
    }
    TweenCallback Mark(const std::string& name) {
        return [this, name] {
            calls.push_back(name);
            startedAt[name] = Time::time();
        };
    }
};

// Steps begin on the first frame at or after their place; one frame of slack.
constexpr float kSlack = kFrame + 1e-4f;

TEST_F(SequenceTest, StepsStartAndEndAtTheirPlacesOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Step("A", 1.0f, &a))                  // 0 .. 1
                     .Join(Step("B", 0.5f, &b))                    // 0 .. 0.5
                     .AppendInterval(0.5f)                         // to 1.5
                     .AppendCallback(Mark("cb1"))                  // 1.5
                     .Append(Step("C", 1.0f, &c).SetDelay(0.25f))  // 1.75 .. 2.75
                     .Insert(0.25f, Step("D", 0.5f, &d))           // 0.25 .. 0.75
                     .InsertCallback(2.0f, Mark("cb2"))            // 2
                     .PrependInterval(1.0f);                       // everything one second later
    // C is appended at 1.5, waits 0.25 and runs for 1, ending at 2.75; the prepended second makes
    // 3.75. The prepend also moves what Insert placed, so D starts at 0.25 + 1 = 1.25.
    EXPECT_FLOAT_EQ(s.duration(), 3.75f);
    int completes = 0;
    s.OnComplete([&] { ++completes; });
    Seconds(4.0f);
    const std::map<std::string, float> starts{{"A", 1.0f},   {"B", 1.0f},  {"D", 1.25f},
                                              {"cb1", 2.5f}, {"C", 2.75f}, {"cb2", 3.0f}};
    const std::map<std::string, float> ends{{"B", 1.5f}, {"D", 1.75f}, {"A", 2.0f}, {"C", 3.75f}};
    for (auto& [name, at] : starts) EXPECT_NEAR(startedAt[name], at, kSlack) << name;
    for (auto& [name, at] : ends) EXPECT_NEAR(completedAt[name], at, kSlack) << name;
    EXPECT_EQ(calls, (std::vector<std::string>{"cb1", "cb2"}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(a + b + c + d, 4.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ALaterStepStartsFromWhereTheEarlierOneLeftTheValue) {
    Transform& t = NewTransform();
    t.SetLocalScale(Vector3::zero);
    Tweens::CreateSequence()
        .Append(DOScale(t, 1.2f, 0.5f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    Seconds(0.75f);
    // Halfway from 1.2 to 1.0. Had the second tween read its start when it was created, it would
    // run from 0 and stand at 0.5.
    EXPECT_NEAR(t.localScale().x, 1.1f, 1e-3f);
    Seconds(0.25f);
    EXPECT_EQ(t.localScale(), Vector3::one);
}

TEST_F(SequenceTest, ASequenceKilledMidwayStopsItsSteps) {
    Transform& t = NewTransform();
    int kills = 0;
    Tween second = DOMoveY(t, 5.0f, 1.0f);
    Sequence s =
        Tweens::CreateSequence().Append(DOMoveX(t, 5.0f, 1.0f)).Append(second).AppendCallback(Mark("end")).OnKill([&] {
            ++kills;
        });
    Seconds(1.5f);
    s.Kill();
    const Vector3 at = t.position();
    EXPECT_EQ(at.x, 5.0f);
    EXPECT_GT(at.y, 0.0f);
    Seconds(2.0f);
    EXPECT_EQ(t.position(), at);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, KillingANestedTweensTargetStopsTheWholeSequence) {
    Transform& t = NewTransform("t");
    Transform& other = NewTransform("other");
    Sequence s = Tweens::CreateSequence().Append(DOMoveX(other, 1.0f, 1.0f)).Append(DOMoveX(t, 1.0f, 1.0f));
    // The step on t is not due until 1 s, yet a kill by its target must already find it and end
    // the sequence around it.
    Seconds(0.5f);
    EXPECT_EQ(Tweens::KillByTarget(&t), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsReplayTheStepsAndYoyoEndsAtTheStart) {
    float v = 0.0f;
    int steps = 0;
    Tweens::CreateSequence()
        .Append(Step("A", 1.0f, &v))
        .AppendCallback(Mark("cb"))
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    Seconds(1.5f);
    EXPECT_NEAR(v, 0.5f, 1e-3f);  // back at the start for the second loop
    Seconds(2.0f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(steps, 3);

    float w = 0.0f;
    Tweens::CreateSequence().Append(Step("B", 0.5f, &w)).AppendInterval(0.5f).SetLoops(2, LoopType::Yoyo);
    // One pass takes 1 s: B rises until 0.5 and the interval holds it at 1. The way back crosses
    // the interval first, so 1.75 s in, the timeline stands at 2 - 1.75 = 0.25.
    Seconds(0.75f);
    EXPECT_EQ(w, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(w, 0.5f, 1e-3f);  // on the way back, the timeline at 0.25
    Seconds(0.25f);
    EXPECT_EQ(w, 0.0f);
}

TEST_F(SequenceTest, TheSequenceEaseAndDelayApplyToTheWholeTimeline) {
    float v = 0.0f;
    int started = 0;
    Tweens::CreateSequence().Append(Step("A", 1.0f, &v)).SetDelay(0.5f).SetEase(Ease::InQuad).OnStart([&] {
        started = Time::frameCount();
    });
    Seconds(1.0f);
    EXPECT_EQ(started, 30);
    // 1 s less the delay leaves 0.5 of the timeline; InQuad squares that to 0.25, and the linear
    // step shows the place directly.
    EXPECT_NEAR(v, 0.25f, 1e-3f);
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceItBegan) {
    float v = 0.0f, w = 0.0f;
    Sequence s = Tweens::CreateSequence().Append(Step("A", 1.0f, &v));
    // Created before the first frame, so after the refused Append it has had 31 frames in all to
    // cover its 30.
    Tween late = Step("late", 0.5f, &w);
    engine.Step(kFrame);
    LogCapture log;
    s.Append(late);
    EXPECT_TRUE(log.Contains("after the sequence began"));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(w, 1.0f);  // it ran on its own
}

}  // namespace

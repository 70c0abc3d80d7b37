/*
 * Runs an animator over a small state graph and checks which state it is in, which triggers are
 * spent and when clip events arrive. The fixture builds the graph in code and hooks handlers that
 * append to one shared list of records. Tests set parameters or call the animator directly, step
 * the engine, then compare the current state or the recorded names and times. Times are measured
 * from a mark taken just before the trigger is set, so the mark has to come before the step. Two
 * cases build controllers of their own, for looping clips and for transitions that cannot fire.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Twenty frames play the one-second Spin clip once at normal speed.
constexpr float kFrame = 0.05f;

struct Fired {
    std::string what;
    float at;  // seconds after the frame that consumed the trigger began
};

// Idle (looping) -> Spin on trigger "Anim"; Spin (1 s, events) -> Idle at its end;
// Idle <-> Walk on Velocity; Idle -> Clap when RandomIdle == 2; any state -> Sit on "Sit".
struct StateMachineTest : ::testing::Test {
    // The handlers write here through this, so the list and origin are declared before the engine:
    // members are destroyed in reverse order, and both outlive it.
    std::vector<Fired> fired;
    double origin = 0.0;
    Engine engine;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller = AnimatorController::Create("Chef");

    void SetUp() override {
        controller->AddTrigger("Anim");
        controller->AddTrigger("Sit");
        // No transition reads this one, so it shows what happens to a trigger nobody takes.
        controller->AddTrigger("Unused");
        controller->AddFloat("Velocity");
        controller->AddInt("RandomIdle");
        controller->AddBool("IsCarrying");
        controller->AddFloat("AnimSpeed", 1.0f);

        // The references to idle, spin and walk are used after further AddState calls, so adding a
        // state must not move the ones already there.
        AnimatorState& idle = controller->AddState("Idle", AnimationClip::Create("idle", 2.0f, true));
        auto spinClip = AnimationClip::Create("spin", 1.0f);
        spinClip->AddEvent(0.25f, "OnParticlePlay");
        // Placed on the very end of the clip to check that an event there is not lost when the
        // state is left at the same moment.
        spinClip->AddEvent(1.0f, "OnSpinAnimationEnded");
        AnimatorState& spin = controller->AddState("Spin", spinClip);
        // The parameter defaults to 1, so Spin runs at its plain speed until a test changes it.
        spin.SetSpeedParameter("AnimSpeed");
        AnimatorState& walk = controller->AddState("Walk");
        controller->AddState("Clap");
        controller->AddState("Carry");
        controller->AddState("Sit");
        idle.AddTransition("Spin").AddCondition(AnimatorConditionMode::If, 0, "Anim");
        idle.AddTransition("Walk").AddCondition(AnimatorConditionMode::Greater, 0.5f, "Velocity");
        idle.AddTransition("Clap").AddCondition(AnimatorConditionMode::Equals, 2, "RandomIdle");
        idle.AddTransition("Carry").AddCondition(AnimatorConditionMode::If, 0, "IsCarrying");
        spin.AddTransition("Idle").SetExitTime(1.0f);
        walk.AddTransition("Idle").AddCondition(AnimatorConditionMode::Less, 0.5f, "Velocity");
        controller->AddAnyStateTransition("Sit").AddCondition(AnimatorConditionMode::If, 0, "Sit");

        animator = GameObject::Create("chef")->AddComponent<Animator>();
        animator->SetController(controller);
        for (const char* name : {"OnParticlePlay", "OnSpinAnimationEnded"})
            animator->AddEventHandler(name, [this, name] { Record(name); });
        // The signal also fires for other clips, such as each loop of Idle, so only the end of
        // Spin is recorded.
        animator->onClipEnded.Attach([this](int, const AnimatorStateInfo& info) {
            if (info.IsName("Spin")) Record("end");
        });
    }

    // Stores the engine time of the frame that made the call, relative to origin. An event at 0.25
    // s is therefore stamped with its frame's time, not with 0.25 exactly.
    void Record(const std::string& what) { fired.push_back({what, static_cast<float>(Time::timeAsDouble() - origin)}); }
    bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
    // Call this before stepping: origin must hold the time at which the consuming frame starts.
    void TriggerAndMark(const char* trigger) {
        origin = Time::timeAsDouble();
        animator->SetTrigger(trigger);
    }
};

TEST_F(StateMachineTest, ATriggerIsConsumedByTheTransitionItFires) {
    TriggerAndMark("Anim");
    animator->SetTrigger("Unused");
    engine.Step(kFrame);
    EXPECT_TRUE(InState("Spin"));
    EXPECT_FALSE(animator->IsTriggerSet("Anim"));
    // A trigger no transition takes stays set.
    EXPECT_TRUE(animator->IsTriggerSet("Unused"));
}

TEST_F(StateMachineTest, ATriggerSetWhereNoTransitionTakesItWaitsForOne) {
    TriggerAndMark("Anim");
    engine.Step(kFrame);
    // The first Anim has already been spent on entering Spin, so this sets it afresh.
    animator->SetTrigger("Anim");  // Spin has no transition on it
    engine.Run(5, kFrame);
    EXPECT_TRUE(animator->IsTriggerSet("Anim"));
    // 26 frames have now passed, 1.3 s in all. The first Spin ended at about 1 s, so the animator
    // is inside a second one that is not finished yet.
    engine.Run(20, kFrame);  // back in Idle, the waiting trigger fires at once
    EXPECT_TRUE(InState("Spin"));
    EXPECT_FALSE(animator->IsTriggerSet("Anim"));
}

TEST_F(StateMachineTest, AClipEnteredByATriggerCallsItsEventsAtTheirTimesAndReportsItsEnd) {
    TriggerAndMark("Anim");
    // 1.5 s covers the whole 1 s clip and only part of the 2 s Idle loop that follows.
    engine.Run(30, kFrame);
    ASSERT_EQ(fired.size(), 3u);
    // The last two share a time, so their order matters: the event on the clip's final moment
    // comes before the report that the clip ended.
    const float expected[] = {0.25f, 1.0f, 1.0f};
    const char* names[] = {"OnParticlePlay", "OnSpinAnimationEnded", "end"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(fired[i].what, names[i]);
        // In the frame whose played time reaches the event's time.
        EXPECT_GT(fired[i].at, expected[i] - 1e-4f);
        // The stamp may lag by up to one frame, so the event at 0.25 s may read as late as 0.30.
        // The extra 1e-4 absorbs rounding.
        EXPECT_LE(fired[i].at, expected[i] + kFrame + 1e-4f);
    }
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(StateMachineTest, SpeedAndTheStateSpeedParameterScaleClipTime) {
    // The two factors multiply: 2 * 2 = 4, so the 1 s clip ends after 0.25 s, well within the ten
    // frames run below.
    animator->SetSpeed(2.0f);
    animator->SetFloat("AnimSpeed", 2.0f);
    TriggerAndMark("Anim");
    engine.Run(10, kFrame);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_LE(fired[2].at, 0.25f + kFrame + 1e-4f);
}

TEST_F(StateMachineTest, ConditionsOnFloatsIntsAndBools) {
    struct Row {
        const char* label;
        // A plain function pointer is enough because the setters capture nothing; each gets the
        // animator as its argument.
        void (*set)(Animator&);
        const char* state;
    };
    // The threshold row pins Greater as strict: exactly 0.5 does not leave Idle.
    const Row rows[] = {
        {"float above", [](Animator& a) { a.SetFloat("Velocity", 0.6f); }, "Walk"},
        {"float at threshold", [](Animator& a) { a.SetFloat("Velocity", 0.5f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("RandomIdle", 2); }, "Clap"},
        {"int other", [](Animator& a) { a.SetInteger("RandomIdle", 3); }, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("IsCarrying", true); }, "Carry"},
        {"any state trigger", [](Animator& a) { a.SetTrigger("Sit"); }, "Sit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Returns to Idle with default parameters. Without it a row would start from the state and
        // values the previous one left, and the rows expecting Idle would prove nothing.
        animator->Rebind();
        row.set(*animator);
        engine.Step(kFrame);
        EXPECT_TRUE(InState(row.state));
    }
    animator->Rebind();
    animator->SetFloat("Velocity", 1.0f);
    // This frame enters Walk, so that the next one can test the Less condition on the way back.
    engine.Step(kFrame);
    animator->SetFloat("Velocity", 0.1f);
    engine.Step(kFrame);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(StateMachineTest, PlayCrossFadeAndStateInfo) {
    animator->Play("Spin");
    // Half a second of a 1 s clip, so the normalized time is 0.5.
    engine.Run(10, kFrame);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Spin"));
    EXPECT_TRUE(info.IsName("Base Layer.Spin"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_FALSE(info.loop);

    animator->Play("Spin");  // already playing: carries on
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // An explicit start time restarts even the state already playing. The new time can be read at
    // once, without a step.
    animator->Play("Spin", 0, 0.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    animator->CrossFadeInFixedTime("Walk", 0.2f);
    // After 0.05 s of a 0.2 s fade Walk is still only the next state. The three frames below
    // complete the fade, and it becomes the current one.
    engine.Step(kFrame);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    engine.Run(3, kFrame);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Walk"));

    LogCapture log;
    // An unknown state name leaves the current state alone and costs one warning. No frame is
    // stepped here, as Velocity is 0 and already satisfies the transition from Walk to Idle.
    animator->Play("Nowhere");
    EXPECT_TRUE(InState("Walk"));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(StateMachineTest, LoopingClipsReportEveryLoopEvenInOneLongStep) {
    auto clip = AnimationClip::Create("wiggle", 0.1f, true);
    int ticks = 0;
    // An event can carry a callable directly instead of a name, so this animator needs no
    // AddEventHandler.
    clip->AddEvent(0.05f, [&] { ++ticks; });
    auto looping = AnimatorController::Create("Loop");
    looping->AddState("Wiggle", clip);
    auto* other = GameObject::Create("wiggler")->AddComponent<Animator>();
    other->SetController(looping);
    int ends = 0;
    other->onClipEnded.Attach([&](int, const AnimatorStateInfo&) { ++ends; });
    // The event is crossed at 0.05, 0.15 and 0.25 s, and the loop ends at 0.1, 0.2 and 0.3 s.
    // Skipping to the final time would report fewer.
    engine.Step(0.3f);  // three whole loops in one frame
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ends, 3);
    // The normalized time of a looping clip keeps its whole loops: three loops read as 3, not 0.
    EXPECT_NEAR(other->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 1e-3f);
}

TEST_F(StateMachineTest, DisablingForgetsTheStateUnlessAskedToKeepIt) {
    animator->Play("Walk");
    animator->SetFloat("Velocity", 0.9f);
    // Switching the object off resets both the state and the parameters, so Velocity returns to
    // its default of 0.
    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);

    // With this set, the state survives disabling. The switch is now made on the component rather
    // than on its object.
    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Walk");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(InState("Walk"));
}

TEST_F(StateMachineTest, NothingRunsWhileDisabled) {
    animator->SetEnabled(false);
    TriggerAndMark("Anim");
    // Enabled, these 1.5 s would have produced three records, as the event test above shows.
    engine.Run(30, kFrame);
    EXPECT_TRUE(fired.empty());
}

TEST(TransitionSetupTest, TransitionsThatCanNeverFireAreLoggedOnce) {
    Engine engine;
    // Capturing starts before the controller is assigned, so a message is counted whether it is
    // logged at setup or while running.
    LogCapture log;
    auto controller = AnimatorController::Create("Broken");
    AnimatorState& a = controller->AddState("A");
    a.AddTransition("Missing").SetExitTime(0.5f);
    controller->AddState("B");
    a.AddTransition("B");  // neither condition nor exit time
    auto* animator = GameObject::Create("x")->AddComponent<Animator>();
    animator->SetController(controller);
    engine.Run(30, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // One message for each of the two dead transitions, the one to a state that does not exist and
    // the bare one to B. Thirty frames must not repeat them.
    EXPECT_EQ(log.Count("never fires"), 2);
}

}  // namespace

/*
 * Drives the engine frame by frame and checks the order of its stages, how many fixed steps a
 * frame gets, what the clock reports and when application hooks arrive. Most evidence is text:
 * recorders append a line to a shared journal as they are called, and a test clears it just before
 * the part it wants to compare. Fixed steps are 0.02 s long and reach a behaviour only after its
 * Start, so several tests run a first frame before they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Writes each stage it runs in into the journal, standing in for physics, routines and tweens.
struct StageRecorder : Subsystem {
    // Takes the engine because GetSubsystem builds it on request; nothing here needs to keep the
    // reference.
    explicit StageRecorder(Engine&) {}
    // Null until a test sets it, and Run stays silent while it is.
    Journal* journal = nullptr;
    // One bit per stage, with the lowest kFrameStageCount bits set: a count of 3 would give 8 - 1
    // = 7, binary 111. This asks for a call in every stage.
    uint32_t stages() const override { return (1u << kFrameStageCount) - 1; }
    void Run(FrameStage stage) override {
        static const std::pair<FrameStage, const char*> names[] = {{FrameStage::Input, "input"},
                                                                   {FrameStage::FixedStep, "physics"},
                                                                   {FrameStage::FixedRoutines, "fixedRoutines"},
                                                                   {FrameStage::Update, "afterUpdate"},
                                                                   {FrameStage::Routines, "routines"},
                                                                   {FrameStage::Tweens, "tweens"},
                                                                   {FrameStage::LateUpdate, "afterLateUpdate"},
                                                                   {FrameStage::EndOfFrame, "endOfFrame"},
                                                                   {FrameStage::AfterFrame, "afterFrame"}};
        // A stage without an entry in the table writes nothing, so a new stage needs a name here
        // before it shows up in the journal.
        for (auto& [s, n] : names)
            if (s == stage && journal) journal->push_back(n);
    }
};

struct FrameTest : ::testing::Test {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(FrameTest, OneFrameRunsTheStagesInOrder) {
    engine.GetSubsystem<StageRecorder>().journal = &journal;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&journal, "a");
    // The destroy is requested in Update, yet OnDisable and OnDestroy are expected only between
    // endOfFrame and afterFrame. The physics stage runs before Start, so no a.FixedUpdate appears.
    r->onUpdate = [&] { Object::Destroy(go); };
    journal.clear();
    engine.Step(0.02f);
    EXPECT_EQ(journal,
              (Journal{"input", "physics", "fixedRoutines", "a.Start", "a.Update", "afterUpdate", "routines", "tweens",
                       "a.LateUpdate", "afterLateUpdate", "endOfFrame", "a.OnDisable", "a.OnDestroy", "afterFrame"}));
}

// A scene builds in the frame's last stage; what it destroys (a duplicate singleton, say) still
// goes with that frame, not the next.
TEST_F(FrameTest, ADestroyRequestedWhileASceneBuildsEndsWithThatFrame) {
    engine.scenes().registry().Register("Dup", [](Scene) { Object::Destroy(GameObject::Create("duplicate")); });
    auto op = SceneManager::LoadSceneAsync("Dup", LoadSceneMode::Additive);
    engine.Step(0.02f);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("duplicate"), nullptr);
}

// The three frames run before profiling is switched on must not be counted later, so the result is
// 4 and not 7.
TEST_F(FrameTest, ProfilingCountsFramesOnlyWhileOn) {
    engine.Run(3, 0.02f);
    EXPECT_EQ(engine.profile().frames, 0);
    EXPECT_EQ(engine.profile().total(), 0.0);
    engine.SetProfiling(true);
    engine.Run(4, 0.02f);
    EXPECT_EQ(engine.profile().frames, 4);
    const std::string report = engine.profile().Report();
    for (size_t i = 0; i < kFrameSectionCount; ++i)
        EXPECT_NE(report.find(FrameProfile::Name(static_cast<FrameSection>(i))), std::string::npos) << i;
}

TEST_F(FrameTest, FixedStepsFollowTheAccumulator) {
    GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    engine.Step(0.0f);  // Start runs; fixed steps only reach started behaviours
    struct Case {
        float delta;
        int steps;
    };
    // Accumulated: 0.01 -> 0 steps, +0.03 = 0.04 -> 2, +0.005 = 0.005 -> 0, +0.1 = 0.105 -> 5, +0.015 = 0.02 -> 1
    const Case cases[] = {{0.01f, 0}, {0.03f, 2}, {0.005f, 0}, {0.1f, 5}, {0.015f, 1}};
    for (const Case& c : cases) {
        // Cleared for each case so that the count covers one frame. The remainder is not reset, so
        // the cases depend on their order: the 0.005 left after five steps is what makes 0.015
        // enough for the last one.
        journal.clear();
        engine.Step(c.delta);
        EXPECT_EQ(CountOf(journal, "a.FixedUpdate"), c.steps) << "delta " << c.delta;
    }
}

TEST_F(FrameTest, TimeScaleZeroFreezesScaledTimeOnly) {
    GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    // Starts the behaviour at normal speed, so the missing FixedUpdate calls below can only come
    // from the frozen time.
    engine.Step(0.02f);
    Time::SetTimeScale(0.0f);
    float before = Time::time();
    double realBefore = Time::realtimeAsDouble();
    journal.clear();
    // Ten frames of 0.1 s make the 1.0 s of real time expected below, while scaled time stands
    // still.
    engine.Run(10, 0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::time(), before);
    EXPECT_NEAR(Time::realtimeAsDouble() - realBefore, 1.0, 1e-6);
    EXPECT_EQ(CountOf(journal, "a.FixedUpdate"), 0);
    EXPECT_EQ(CountOf(journal, "a.Update"), 10);
}

TEST_F(FrameTest, DeltaTimeIsCappedAndScaled) {
    // The cap of a third of a second applies to deltaTime, while the unscaled value still reports
    // the full second. The next frame is below the cap: 0.1 * 2 = 0.2.
    engine.Step(1.0f);
    EXPECT_NEAR(Time::deltaTime(), 0.3333333f, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    Time::SetTimeScale(2.0f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(FrameTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    struct Probe : Behaviour {
        // An impossible value, so the test fails if FixedUpdate never runs.
        float seen = -1;
        void FixedUpdate() override { seen = Time::deltaTime(); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    engine.Step(0.0f);
    // Long enough for two fixed steps, with 0.01 left over. Inside them deltaTime must read 0.02,
    // not the frame's 0.05.
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
}

TEST_F(FrameTest, ApplicationHooksReachLiveBehaviours) {
    struct Probe : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    // No frame is stepped in this test, so the hooks have to arrive inside these calls, even
    // before the behaviour's Start.
    engine.SetApplicationFocus(false);
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(false);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// Closing the window must look like closing the app on a phone: what saves on pause saves.
TEST(Shutdown, SendsFocusLossAndPauseBeforeQuit) {
    struct Saver : Behaviour {
        std::vector<std::string>* seen;
        int* saves;
        void OnApplicationFocus(bool f) override { seen->push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override {
            seen->push_back(p ? "pause" : "resume");
            // Counts only a pause that comes before the engine reports quitting, so the expected
            // single save also proves that order.
            if (p && !Engine::Current()->isQuitting()) ++*saves;
        }
        void OnApplicationQuit() override { seen->push_back("quit"); }
    };
    // Declared outside the blocks because the engine's destructor still calls hooks that write
    // here.
    std::vector<std::string> seen;
    int saves = 0;
    {
        Engine engine;
        auto* s = GameObject::Create("saver")->AddComponent<Saver>();
        s->seen = &seen;
        s->saves = &saves;
        engine.Step(0.02f);
        engine.Shutdown();
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "quit"}));
    }
    // Already in the background: nothing is sent twice.
    seen.clear();
    {
        Engine engine;
        auto* s = GameObject::Create("saver")->AddComponent<Saver>();
        s->seen = &seen;
        s->saves = &saves;
        engine.SetApplicationFocus(false);
        // The engine is left to its destructor, which must add only the quit, as focus loss and
        // pause were already sent.
        engine.SetApplicationPause(true);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "quit"}));
}

}  // namespace

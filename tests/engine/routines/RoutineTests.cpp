/*
 * Runs coroutines on a real engine and checks when they resume, in which order, and when their
 * frames are destroyed. A test starts a body through a behaviour, which runs it at once up to its
 * first wait, then moves time on by hand with Step or Run and looks at what the bodies recorded.
 * The frame length is passed in, so waits end on predictable frames. Tests about stopping count
 * live locals with Guard, and the last test uses two engines in turn to check that handles do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/RoutineScheduler.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

struct Host : MonoBehaviour {};

// log is declared before engine and so outlives it, which keeps it valid for anything that writes
// to it while the engine shuts down.
struct RoutineTest : ::testing::Test {
    std::vector<std::string> log;
    Engine engine;
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
};

// Counts the coroutine frames that hold one: the count rises when the body creates the local and
// falls when the frame is destroyed, even at a wait that never finished. It writes through a
// pointer to a test's local, so the routine must be gone before that test returns.
struct Guard {
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

TEST_F(RoutineTest, RunsToTheFirstWaitInsideStart) {
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // lambda object, not through its own frame. Calling a temporary capturing lambda here would
    // leave the body with dangling captures after the first wait.
    auto body = [&]() -> Routine {
        log.push_back("before");
        co_await NextFrame();
        log.push_back("after");
    };
    host->StartCoroutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, WaitForSecondsZeroResumesNextFrameEvenFromUpdate) {
    struct Starter : MonoBehaviour {
        // Must be set before the first Step, since the routine started from Update writes through
        // it.
        std::vector<int>* frames;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(Body());
        }
        Routine Body() {
            co_await WaitForSeconds(0.0f);
            frames->push_back(Time::frameCount());
        }
    };
    std::vector<int> frames;
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->frames = &frames;
    engine.Step(kFrame);  // frame 1: Start, Update starts the routine
    EXPECT_TRUE(frames.empty());
    engine.Step(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{2}));
}

TEST_F(RoutineTest, TimersResumeByDueTimeThenStartOrder) {
    // name is taken by value so that the coroutine frame holds its own copy. A reference would
    // point at a temporary that is gone by the time the wait ends.
    auto waiter = [&](std::string name, float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        log.push_back(name);
    };
    host->StartCoroutine(waiter("a", 0.3f));
    host->StartCoroutine(waiter("b", 0.2f));
    host->StartCoroutine(waiter("c", 0.2f));
    // Two frames reach 0.2 s: b and c are due together and keep their start order. a was started
    // first but is due at 0.3 s, which falls in the next run.
    engine.Run(2, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
    engine.Run(2, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtime) {
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.25f);
        log.push_back("scaled");
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        log.push_back("real");
    };
    auto next = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("next");
    };
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(scaled());
    host->StartCoroutine(real());
    host->StartCoroutine(next());
    // Five frames pass 0.5 s of unscaled time, enough for the 0.25 s realtime wait, while scaled
    // time stands still. NextFrame counts frames, so it resumes on the first of them.
    engine.Run(5, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "real"}));
    Time::SetTimeScale(1.0f);
    // Three frames at normal scale give 0.3 s, just past the 0.25 s the scaled wait still has to
    // run in full.
    engine.Run(3, kFrame);
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(RoutineTest, RoutineAwaitsAnotherRoutineNestedOrStarted) {
    auto child = [&](std::string name) -> Routine {
        co_await WaitForSeconds(0.15f);
        log.push_back(name);
    };
    auto parent = [&]() -> Routine {
        // Awaiting the child directly runs it as part of this routine, while the started one below
        // is a routine of its own awaited through its handle. Both must hold the parent until the
        // child ends.
        co_await child("nested");
        log.push_back("after nested");
        co_await host->StartCoroutine(child("started"));
        log.push_back("after started");
        // This child finishes without waiting, so the parent must carry on rather than stay
        // suspended for a resume that would not come. The temporary lambda lives until the whole
        // co_await expression is done.
        co_await [&]() -> Routine {
            log.push_back("instant");
            co_return;
        }();
        log.push_back("done");
    };
    host->StartCoroutine(parent());
    // Each 0.15 s wait takes two frames of 0.1 s, so the two children end on frames 2 and 4 and
    // one frame is left over.
    engine.Run(5, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"nested", "after nested", "started", "after started", "instant", "done"}));
}

TEST_F(RoutineTest, StoppingDestroysTheLocals) {
    int live = 0;
    auto body = [&]() -> Routine {
        Guard g(&live);
        co_await WaitForSeconds(100.0f);
    };
    Coroutine a = host->StartCoroutine(body());
    host->StartCoroutine(body());
    // Both guards exist already, because StartCoroutine runs a body up to its first wait before it
    // returns.
    EXPECT_EQ(live, 2);
    host->StopCoroutine(a);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(a.IsRunning());
    host->StopAllCoroutines();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(RoutineScheduler::Get().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int live = 0;
    Coroutine self;
    auto body = [&]() -> Routine {
        Guard g(&live);
        // Lets StartCoroutine return and self be assigned before the next line reads it. Without
        // this wait the body would pass an empty handle.
        co_await NextFrame();
        host->StopCoroutine(self);
        // Stopping the running routine does not unwind it on the spot. The body goes on to its
        // next co_await, and the frame and its Guard are destroyed from there.
        log.push_back("still runs to the next wait");
        co_await NextFrame();
        log.push_back("never");
    };
    self = host->StartCoroutine(body());
    engine.Run(3, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"still runs to the next wait"}));
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture capture;
    auto bad = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("kaput");
    };
    auto good = [&]() -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("good");
    };
    // bad is started ahead of good and throws on the first frame, so good still has to be resumed
    // after the exception has been caught and logged.
    host->StartCoroutine(bad());
    host->StartCoroutine(good());
    engine.Run(3, kFrame);
    EXPECT_EQ(capture.Count("kaput", LogLevel::Error), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"good"}));
}

TEST_F(RoutineTest, WaitUntilAndWhilePollOnceAFrame) {
    int polls = 0;
    bool open = false;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++polls;
            return open;
        });
        log.push_back("until");
        co_await WaitWhile([&] {
            ++polls;
            return open;
        });
        log.push_back("while");
    };
    host->StartCoroutine(body());
    EXPECT_EQ(polls, 1);  // checked once at the wait
    // One poll a frame for three frames on top of the one made at the wait gives 4.
    engine.Run(3, kFrame);
    EXPECT_EQ(polls, 4);
    open = true;
    // WaitUntil lets go here, but open is still true when WaitWhile is reached, so the routine is
    // held again until the next change.
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    open = false;
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
    int live = 0;
    auto body = [&]() -> Routine {
        Guard g(&live);
        while (true) co_await NextFrame();
    };
    host->StartCoroutine(body());
    host->SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_EQ(live, 1);
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(live, 0);
    LogCapture capture;
    EXPECT_FALSE(host->StartCoroutine(body()));  // refused on an inactive object
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int live = 0;
    auto body = [&]() -> Routine {
        Guard g(&live);
        co_await WaitForSeconds(10.0f);
    };
    host->StartCoroutine(body());
    Object::Destroy(host->gameObject());
    // The wait lasts 10 s and the step 0.1 s, so the guard can only go through the owner's
    // destruction and not by the body finishing.
    engine.Step(kFrame);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
    struct Late : MonoBehaviour {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
        void FixedUpdate() override { log->push_back("fixed"); }
    };
    auto* l = GameObject::Create("l")->AddComponent<Late>();
    l->log = &log;
    // Gets the new behaviour's first frame out of the way, so that the log cleared below holds
    // just the frame under test.
    engine.Step(0.0f);
    log.clear();
    auto end = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        log.push_back("endOfFrame");
    };
    auto fixed = [&]() -> Routine {
        co_await WaitForFixedUpdate();
        log.push_back("afterFixed");
    };
    host->StartCoroutine(end());
    host->StartCoroutine(fixed());
    // 0.02 s brings exactly one fixed update, hence a single "fixed". The fixed wait resumes right
    // after it and before LateUpdate, the end-of-frame wait after LateUpdate.
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "afterFixed", "late", "endOfFrame"}));
}

TEST_F(RoutineTest, AnEndOfFrameWaitMadeAtTheEndOfAFrameResumesAtTheNextFramesEnd) {
    struct Late : MonoBehaviour {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late " + std::to_string(Time::frameCount())); }
    };
    GameObject::Create("l")->AddComponent<Late>()->log = &log;
    engine.Step(kFrame);
    log.clear();
    // Each wait after the first is made while the end-of-frame stage runs: once per frame, never twice.
    auto body = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForEndOfFrame();
            log.push_back("end " + std::to_string(Time::frameCount()));
        }
    };
    host->StartCoroutine(body());
    const int first = Time::frameCount() + 1;
    engine.Run(4, kFrame);
    std::vector<std::string> expected;
    // Four frames but three waits, so the last frame has no "end" entry. With first at 2 the log
    // reads late 2, end 2, late 3, end 3, late 4, end 4, late 5.
    for (int f = first; f < first + 4; ++f) {
        expected.push_back("late " + std::to_string(f));
        if (f < first + 3) expected.push_back("end " + std::to_string(f));
    }
    EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, AwaitsASceneOperation) {
    engine.scenes().registry().Register("Extra", [](Scene) { GameObject::Create("ExtraRoot"); });
    auto body = [&]() -> Routine {
        co_await SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
        // ExtraRoot is created by the scene's registered builder, so finding it shows that the
        // routine resumed after the scene was built, not merely after the load was requested.
        log.push_back(GameObject::Find("ExtraRoot") ? "loaded" : "missing");
    };
    host->StartCoroutine(body());
    engine.Run(4, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
}

}  // namespace

namespace {

// After the first step, second has made its NextFrame wait ahead of first. The following step must
// still resume first before second, so the order comes from when the routines were started and not
// from when they began to wait.
TEST_F(RoutineTest, NextFrameWaitersResumeInStartOrderWhateverOrderTheyWaitedIn) {
    auto first = [&]() -> Routine {
        co_await WaitForSeconds(0.05f);  // resumes after "second" in the timer's frame
        for (;;) {
            log.push_back("first");
            co_await NextFrame();
        }
    };
    auto second = [&]() -> Routine {
        for (;;) {
            log.push_back("second");
            co_await NextFrame();
        }
    };
    host->StartCoroutine(first());
    host->StartCoroutine(second());
    engine.Step(kFrame);  // second resumes from the next-frame list, then first from its timer
    log.clear();
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace

namespace {

TEST(RoutineHandles, AHandleFromAnEarlierEngineNeverNamesARoutineOfTheNext) {
    Coroutine stale;
    {
        Engine first;
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        // This lambda captures nothing, so the temporary may die at the end of the statement while
        // the routine is still waiting.
        stale = h->StartCoroutine([]() -> Routine { co_await WaitForSeconds(10.0f); }());
        EXPECT_TRUE(stale.IsRunning());
    }
    Engine second;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    // Like stale, this is the first routine of its engine, so a handle that went by a per-engine
    // position alone would match the wrong one.
    Coroutine fresh = h->StartCoroutine([]() -> Routine { co_await WaitForSeconds(10.0f); }());
    EXPECT_FALSE(stale.IsRunning());
    h->StopCoroutine(stale);  // must leave the new engine's routine alone
    EXPECT_TRUE(fresh.IsRunning());
}

}  // namespace

/*
 * Checks delayed actions started with Executer::RunAfter while the engine is stepped by hand at 60
 * frames per second. An action runs once, on a later frame, unless it is stopped, time is scaled
 * to zero or the scene holding its RoutineHost is unloaded. The frame counts leave a margin on
 * both sides of each delay, so the tests do not depend on the exact frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/app/Executer.h"
#include "framework/core/app/RoutineHost.h"

using namespace engine;
using ZorvStudio::Executer;
using ZorvStudio::RoutineHost;

namespace {

constexpr float kStep = 1 / 60.f;

struct ExecuterTest : ::testing::Test {
    int runs = 0;
    Engine engine;
    void SetUp() override {
        engine.scenes().registry().Register("Level", [](Scene) { GameObject::Create("Floor"); });
        SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    }
};

TEST_F(ExecuterTest, RunsOnceAfterTheDelay) {
    Executer::RunAfter(1.0f, [&] { ++runs; });
    // 55 steps are about 0.92 s, short of the delay; the 10 that follow bring it to about 1.08 s.
    engine.Run(55, kStep);
    EXPECT_EQ(runs, 0);
    engine.Run(10, kStep);
    EXPECT_EQ(runs, 1);
    engine.Run(120, kStep);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExecuterTest, StopWithinTheDelayCancelsTheAction) {
    Executer pending = Executer::RunAfter(1.0f, [&] { ++runs; });
    engine.Run(30, kStep);
    EXPECT_TRUE(pending.isPending());
    pending.Stop();
    engine.Run(120, kStep);
    EXPECT_EQ(runs, 0);
    pending.Stop();  // a second stop is harmless
}

TEST_F(ExecuterTest, ZeroDelayRunsOnALaterFrameNeverInsideTheCall) {
    Executer::RunAfter(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    engine.Step(kStep);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExecuterTest, NothingProgressesAtTimeScaleZero) {
    Executer::RunAfter(0.5f, [&] { ++runs; });
    Time::SetTimeScale(0.0f);
    // 300 steps would be 5 s of normal time, ten times the delay.
    engine.Run(300, kStep);
    EXPECT_EQ(runs, 0);
    Time::SetTimeScale(1.0f);
    engine.Run(35, kStep);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExecuterTest, UnloadingTheHostsSceneDropsPendingActionsAndTheNextCallMakesANewHost) {
    Executer::RunAfter(1.0f, [&] { ++runs; });
    Ref<RoutineHost> host = RoutineHost::Instance();
    ASSERT_TRUE(host);
    // The host lives in the loaded scene, which is why unloading that scene takes the pending
    // action with it.
    EXPECT_EQ(host->gameObject()->scene().name(), "Level");
    SceneManager::UnloadSceneAsync("Level");
    engine.Run(120, kStep);
    // The Ref turns false once its object is destroyed, so it can still be tested here.
    EXPECT_FALSE(host);
    EXPECT_EQ(runs, 0);

    // Adds 10 instead of 1, so a late run of the dropped action would give 11 and be noticed.
    Executer::RunAfter(0.1f, [&] { runs += 10; });
    Ref<RoutineHost> next = RoutineHost::Instance();
    ASSERT_TRUE(next);
    EXPECT_FALSE(next == host);
    engine.Run(10, kStep);
    EXPECT_EQ(runs, 10);
}

TEST_F(ExecuterTest, MissingActionIsRefusedWithAHint) {
    LogCapture log;
    Executer pending = Executer::RunAfter(0.0f, nullptr);
    EXPECT_FALSE(pending.isPending());
    EXPECT_EQ(log.Count("pass the callback", LogLevel::Error), 1);
    // One more frame, to show that the refused null callback is not invoked later.
    engine.Step(kStep);
}

}  // namespace

#pragma once
// The engine's clocks: scaled game time, unscaled time and the frame counter.
#include <cstdint>

namespace engine {

// Timers, delayed destroys and tweens fall due within this of their time: frame deltas are floats,
// so fifty frames of 0.02 s sum a hair short of one second and must not need a fifty-first.
inline constexpr double kTimeTolerance = 1e-5;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// Static view of the current engine's clocks.
class Time {
public:
    // The fixed step while inside FixedUpdate, as scripts expect.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();
    // Double precision reads, for timers that must not drift.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeAsDouble();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float cap);
};

}  // namespace engine

/*
 * Reads and adjusts the clocks of the current engine. Getters go through State, which falls back
 * to default values when no engine runs, while the setters then do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// With no engine, the time scale reads 1 and the fixed step 0.02, while times and frame count read
// 0.
const TimeState& State() {
    static const TimeState idle{};
    Engine* e = Engine::Current();
    return e ? e->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
// The fixed step replaces the unscaled delta too, so both deltas agree inside a fixed step.
float Time::unscaledDeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.unscaledDeltaTime;
}
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// Narrowing loses precision as time grows: from 131072 s on, neighbouring floats are 1/64 s apart,
// about one frame at 60 per second.
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }
double Time::timeAsDouble() { return State().time; }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
double Time::realtimeAsDouble() { return State().realtimeSinceStartup; }

void Time::SetTimeScale(float scale) {
    Engine* e = Engine::Current();
    if (!e) return;
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    // Zero is allowed.
    if (!(scale >= 0.0f)) {
        Log::Error("Time::SetTimeScale: the scale must be zero or positive; kept the old value.");
        return;
    }
    e->time().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    Engine* e = Engine::Current();
    if (!e) return;
    // Unlike the time scale, zero is refused here; NaN is caught by the same negation.
    if (!(step > 0.0f)) {
        Log::Error("Time::SetFixedDeltaTime: the step must be positive; kept the old value.");
        return;
    }
    e->time().fixedDeltaTime = step;
}

void Time::SetMaximumDeltaTime(float cap) {
    Engine* e = Engine::Current();
    if (!e) return;
    if (!(cap > 0.0f)) {
        Log::Error("Time::SetMaximumDeltaTime: the cap must be positive; kept the old value.");
        return;
    }
    e->time().maximumDeltaTime = cap;
}

}  // namespace engine

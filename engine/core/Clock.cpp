/*
 * Answers the wall-clock questions from the current engine's ClockState, or from the system where
 * nothing is overridden or no engine is current.
 */
#include "engine/core/Clock.h"

#include <ctime>

#include "engine/core/Engine.h"

namespace engine {
namespace {
ClockState* State() {
    Engine* e = Engine::Current();
    return e ? &e->clock() : nullptr;
}

// tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes. The offset is asked for a
// given instant, since daylight saving changes it.
std::chrono::minutes SystemOffset(SystemTime at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}
}  // namespace

SystemTime Clock::UtcNow() {
    ClockState* s = State();
    if (s && s->fixedUtc) return *s->fixedUtc;
    return std::chrono::system_clock::now();
}

std::chrono::minutes Clock::LocalOffset() {
    ClockState* s = State();
    if (s && s->localOffset) return *s->localOffset;
    return SystemOffset(UtcNow());
}

SystemTime Clock::Now() { return UtcNow() + LocalOffset(); }

void Clock::SetUtcNow(SystemTime utc) {
    if (ClockState* s = State()) s->fixedUtc = utc;
}

void Clock::Advance(std::chrono::system_clock::duration by) {
    // Starts from UtcNow, so advancing a running clock also freezes it at the new time.
    if (ClockState* s = State()) s->fixedUtc = UtcNow() + by;
}

void Clock::SetLocalOffset(std::chrono::minutes offset) {
    if (ClockState* s = State()) s->localOffset = offset;
}

void Clock::Reset() {
    if (ClockState* s = State()) *s = ClockState{};
}

}  // namespace engine

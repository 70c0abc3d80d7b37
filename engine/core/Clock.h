#pragma once
// The wall clock (dates for daily rewards, sessions), injectable for tests.
#include <chrono>
#include <optional>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

struct ClockState {
    std::optional<SystemTime> fixedUtc;               // when set, UtcNow returns it
    std::optional<std::chrono::minutes> localOffset;  // when set, the local zone's offset from UTC
};

class Clock {
public:
    static SystemTime UtcNow();
    // Local wall time, expressed as a time point shifted by the zone's offset.
    static SystemTime Now();
    static std::chrono::minutes LocalOffset();

    // Test hooks on the current engine's clock.
    static void SetUtcNow(SystemTime utc);
    static void Advance(std::chrono::system_clock::duration by);
    static void SetLocalOffset(std::chrono::minutes offset);
    static void Reset();
};

}  // namespace engine

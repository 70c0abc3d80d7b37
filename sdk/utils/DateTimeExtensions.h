#pragma once
// Unix time of a date-time: whole milliseconds or microseconds since 1970-01-01 00:00 UTC, the
// fraction dropped. The offset of a local time does not change the instant, so UTC goes in.
#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"

namespace Vestrel {

class DateTimeExtensions {
public:
    static constexpr engine::SystemTime UnixEpoch{};

    static int64_t ToUnixTimeMilliseconds(engine::SystemTime utc) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(utc - UnixEpoch).count();
    }
    static int64_t ToUnixTimeMicroseconds(engine::SystemTime utc) {
        return std::chrono::duration_cast<std::chrono::microseconds>(utc - UnixEpoch).count();
    }
};

}  // namespace Vestrel

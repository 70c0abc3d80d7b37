#pragma once
// The testers' access code: four decimal digits that change every UTC hour, derived from a key
// that only account.json holds (HMAC-SHA256 over "YYYY-MM-DDTHH"). Neither the key nor a code is
// ever logged.
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace ZorvStudio::RemoteConfigs {

class TesterCode {
public:
    static constexpr size_t kLength = 4;

    // "2026-12-27T16" for any moment of that UTC hour.
    static std::string HourText(engine::SystemTime utc);
    // The hour's code; empty without a key.
    static std::string For(std::string_view secret, engine::SystemTime utc);
    // True when `entered` is the code of `utc`'s hour. Every character is compared whatever the
    // first difference, so the time taken tells nothing about the code.
    static bool Matches(std::string_view entered, std::string_view secret, engine::SystemTime utc);
};

}  // namespace ZorvStudio::RemoteConfigs

#pragma once
#include <cstdint>
#include <string>

namespace Vestrel {

// The level in play, for progression and transaction events.
struct LevelData {
    int level = -1;
    std::string levelName;
    int64_t levelTime = 0;  // Unix ms when the level started
};

}  // namespace Vestrel

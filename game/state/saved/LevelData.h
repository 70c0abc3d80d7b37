#pragma once
// The saved level record.
#include "engine/storage/JsonRecord.h"

namespace Game::Scripts::Managers {

struct LevelData {
    int currentLevelIndex = 0;
    int displayLevelIndex = 1;     // the number shown to the player
    bool isLevelRandomly = false;  // levels are picked at random past the sorted list

    bool operator==(const LevelData&) const = default;
};

ZS_JSON_RECORD(LevelData, ZS_FIELD(currentLevelIndex), ZS_FIELD(displayLevelIndex), ZS_FIELD(isLevelRandomly))

}  // namespace Game::Scripts::Managers

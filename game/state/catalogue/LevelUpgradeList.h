#pragma once
#include "game/state/catalogue/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

template <typename T>
class LevelUpgradeList {
public:
    LevelEntries<T> upgrades;
    int currentLevel = 0;  // 0: nothing bought

    bool IsMaxLevel() const { return IsMaxLevelOf(upgrades, currentLevel); }
    // None before the first level and past the table.
    std::shared_ptr<T> CurrentUpgrade() const { return EntryAt(upgrades, currentLevel - 1LL); }
    std::shared_ptr<T> NextUpgrade() const { return EntryAt(upgrades, currentLevel); }
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
#include "game/state/IdleItem.h"
#include "game/state/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A catalogue item with a table of level entries, in level order.
template <typename T>
class UpgradeItem : public IdleItem {
public:
    LevelEntries<T> upgrades;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
#include "game/state/catalogue/IdleItem.h"
#include "game/state/catalogue/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A catalogue item with a table of level entries, in level order.
template <typename T>
class UpgradeItem : public IdleItem {
public:
    LevelEntries<T> upgrades;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
#include <memory>
#include <vector>

#include "game/state/OrderedMap.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/catalogue/Cost.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/IdleItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

// The designers' tables of a character, by property.
using CharacterLevelUpgrades = OrderedMap<CharacterLevelUpgradeType, CharacterLevelUpgrade>;

class CharacterItem : public IdleItem {
public:
    int collectCapacity = 10;
    float collectDuration = 0.5f;
    float dropDuration = 0.5f;
    float movementSpeed = 6.0f;
    float income = 1.0f;
    int workerCount = 0;
    GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
    // Characters that share this one's upgrade tables. Weak: two characters may name each other.
    std::vector<std::weak_ptr<CharacterItem>> mutualItems;
    Cost cost;  // hire price; its currency also prices every level built from remote tables
    CharacterLevelUpgrades upgradeDict;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

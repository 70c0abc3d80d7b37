#pragma once
// What one upgrade row shows: a character's table of one kind, as last loaded.
#include <memory>
#include <string>

#include "engine/core/rendering/Sprite.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/catalogue/CostType.h"

namespace Game::Scripts {

struct UpgradeItem {
    using CharacterItemPtr = std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem>;

    std::string analyticItemName;
    int currentLevel = 0;
    std::string title;
    float progress = 0.0f;
    engine::Sprite icon;
    int price = 0;
    ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType upgradeType =
        ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType::CollectCapacity;
    CharacterItemPtr CharacterItem;
    bool CanBuy = false;
    bool IsMax = false;
    ZorvStudio::ArcadeIdleSystem::CostType CostType = ZorvStudio::ArcadeIdleSystem::CostType::Currency;

    // The row of `table`: price and cost type of the next level (0 and Currency past the last),
    // progress = level / levels clamped to 0..1, buyable when a next level exists and the money covers it.
    static UpgradeItem FromTable(const ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade& table,
                                 ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType type,
                                 CharacterItemPtr character);
};

}  // namespace Game::Scripts

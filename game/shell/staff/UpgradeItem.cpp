/*
 * Takes a snapshot of one upgrade table for display, including whether the wallet can pay for the
 * next level right now. Later changes to the level or the money don't reach it, so a fresh item
 * must be built after them.
 */
#include "game/shell/staff/UpgradeItem.h"

#include <algorithm>

#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;

UpgradeItem UpgradeItem::FromTable(const CharacterLevelUpgrade& table, CharacterLevelUpgradeType type,
                                   CharacterItemPtr character) {
    UpgradeItem item;
    item.currentLevel = table.currentLevel;
    item.title = table.title;
    item.icon = engine::Sprite(table.icon);
    const auto next = table.NextUpgrade();
    item.price = next ? next->cost.amount : 0;
    const size_t levels = table.upgrades.size();
    // Level 3 of 4 gives 0.75, and level 5 of 4 is held at 1; an empty table would otherwise
    // divide by zero.
    item.progress = levels == 0
                        ? 0.0f
                        : std::clamp(static_cast<float>(table.currentLevel) / static_cast<float>(levels), 0.0f, 1.0f);
    item.upgradeType = type;
    item.CharacterItem = std::move(character);
    item.CanBuy = next && IdleInventory::CanBuy(item.price);
    item.CostType = next ? next->cost.costType : CostType::Currency;
    item.IsMax = table.IsMaxLevel();
    return item;
}

}  // namespace Game::Scripts

/*
 * Builds a character's table for one property from its remote levels.
 */
#include "game/state/catalogue/CharacterLevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

CharacterLevelUpgrade::CharacterLevelUpgrade(const RemoteConfigs::IdleRemoteLevels& levels,
                                             const std::shared_ptr<Currency>& currency) {
    // The level number is not used: keys 5 then 2 become entries 0 and 1.
    for (const auto& [level, item] : levels) upgrades.push_back(std::make_shared<CharacterItemUpgrade>(item, currency));
}

}  // namespace ZorvStudio::ArcadeIdleSystem

/*
 * Turns one remote level into a priced entry; a missing value becomes 0, not the member's default
 * of 1.
 */
#include "game/state/catalogue/CharacterItemUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

CharacterItemUpgrade::CharacterItemUpgrade(const RemoteConfigs::IdleRemoteItem& item,
                                           std::shared_ptr<Currency> currency)
    : cost(item.ToCost(std::move(currency))), value(item.value.value_or(0.0f)) {}

}  // namespace ZorvStudio::ArcadeIdleSystem

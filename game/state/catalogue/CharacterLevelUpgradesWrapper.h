#pragma once
// A character's saved tables under the member names of CharacterLevelUpgradeType. A copy holds
// copies of the tables that share their entry objects with the source.
#include <string>

#include "game/state/OrderedMap.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

class CharacterLevelUpgradesWrapper : public OrderedMap<std::string, CharacterLevelUpgrade> {};

// A JSON object of tables in the wrapper's order.
template <typename BasicJson>
void to_json(BasicJson& json, const CharacterLevelUpgradesWrapper& wrapper) {
    to_json(json, static_cast<const OrderedMap<std::string, CharacterLevelUpgrade>&>(wrapper));
}

template <typename BasicJson>
void from_json(const BasicJson& json, CharacterLevelUpgradesWrapper& wrapper) {
    from_json(json, static_cast<OrderedMap<std::string, CharacterLevelUpgrade>&>(wrapper));
}

}  // namespace ZorvStudio::ArcadeIdleSystem::Data

#pragma once
// The member names are the keys of the saved upgrade tables.
#include <optional>
#include <string>
#include <string_view>

namespace ZorvStudio::ArcadeIdleSystem {

enum class CharacterLevelUpgradeType {
    CollectCapacity = 0,
    MovementSpeed = 1,
    CollectDuration = 2,
    DropDuration = 3,
    Count = 4,
    ProfitUp = 5,
};

// "CollectCapacity", ...; empty for a value outside the enum.
std::string_view MemberName(CharacterLevelUpgradeType type);
std::optional<CharacterLevelUpgradeType> CharacterLevelUpgradeTypeFromName(std::string_view name);

}  // namespace ZorvStudio::ArcadeIdleSystem

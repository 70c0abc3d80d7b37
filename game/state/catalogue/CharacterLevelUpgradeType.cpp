/*
 * Converts upgrade types to their names and back by scanning one shared table, so both directions
 * agree.
 */
#include "game/state/catalogue/CharacterLevelUpgradeType.h"

#include <array>
#include <utility>

namespace ZorvStudio::ArcadeIdleSystem {

namespace {
// A new enum member needs a row here and a larger array size; without a row its name comes back
// empty and cannot be read.
constexpr std::array<std::pair<CharacterLevelUpgradeType, std::string_view>, 6> kNames{{
    {CharacterLevelUpgradeType::CollectCapacity, "CollectCapacity"},
    {CharacterLevelUpgradeType::MovementSpeed, "MovementSpeed"},
    {CharacterLevelUpgradeType::CollectDuration, "CollectDuration"},
    {CharacterLevelUpgradeType::DropDuration, "DropDuration"},
    {CharacterLevelUpgradeType::Count, "Count"},
    {CharacterLevelUpgradeType::ProfitUp, "ProfitUp"},
}};
}  // namespace

std::string_view MemberName(CharacterLevelUpgradeType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

// The match is exact, including case: "Count" is found, "count" gives nullopt.
std::optional<CharacterLevelUpgradeType> CharacterLevelUpgradeTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace ZorvStudio::ArcadeIdleSystem

/*
 * Maps remote property types to character upgrade types and back with two switches, which are not
 * exact inverses because several property types share one upgrade type.
 */
#include "game/state/remote/RemotePropertyConversions.h"

namespace ZorvStudio::RemoteConfigs {

using ArcadeIdleSystem::CharacterLevelUpgradeType;

CharacterLevelUpgradeType ToCharacterLevelUpgradeType(IdleRemotePropertyType type) {
    switch (type) {
        case IdleRemotePropertyType::Hire:
        // Hire does not survive a round trip: it becomes Count, and Count converts back to Count.
        case IdleRemotePropertyType::Count:
            return CharacterLevelUpgradeType::Count;
        case IdleRemotePropertyType::MovementSpeed:
            return CharacterLevelUpgradeType::MovementSpeed;
        case IdleRemotePropertyType::StackDuration:
            return CharacterLevelUpgradeType::CollectDuration;
        case IdleRemotePropertyType::Income:
            return CharacterLevelUpgradeType::ProfitUp;
        // Takes Buy, ProduceDuration and the input and output capacities as well as Capacity
        // itself.
        default:
            return CharacterLevelUpgradeType::CollectCapacity;
    }
}

IdleRemotePropertyType ToPropertyType(CharacterLevelUpgradeType type) {
    switch (type) {
        case CharacterLevelUpgradeType::MovementSpeed:
            return IdleRemotePropertyType::MovementSpeed;
        case CharacterLevelUpgradeType::CollectDuration:
            return IdleRemotePropertyType::StackDuration;
        case CharacterLevelUpgradeType::Count:
            return IdleRemotePropertyType::Count;
        case CharacterLevelUpgradeType::ProfitUp:
            return IdleRemotePropertyType::Income;
        // CollectCapacity comes back as plain Capacity, whichever property it was made from.
        default:
            return IdleRemotePropertyType::Capacity;
    }
}

}  // namespace ZorvStudio::RemoteConfigs

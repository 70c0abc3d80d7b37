#pragma once
// Between remote property types and the character upgrade tables they fill.
#include "game/state/CharacterLevelUpgradeType.h"
#include "game/state/IdleRemotePropertyType.h"

namespace ZorvStudio::RemoteConfigs {

ArcadeIdleSystem::CharacterLevelUpgradeType ToCharacterLevelUpgradeType(IdleRemotePropertyType type);
IdleRemotePropertyType ToPropertyType(ArcadeIdleSystem::CharacterLevelUpgradeType type);

}  // namespace ZorvStudio::RemoteConfigs

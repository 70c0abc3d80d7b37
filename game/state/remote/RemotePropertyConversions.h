#pragma once
// Between remote property types and the character upgrade tables they fill.
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/catalogue/IdleRemotePropertyType.h"

namespace ZorvStudio::RemoteConfigs {

ArcadeIdleSystem::CharacterLevelUpgradeType ToCharacterLevelUpgradeType(IdleRemotePropertyType type);
IdleRemotePropertyType ToPropertyType(ArcadeIdleSystem::CharacterLevelUpgradeType type);

}  // namespace ZorvStudio::RemoteConfigs

#pragma once
// A character's table for one property. Copies share the entry objects with their source.
#include <memory>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "game/state/catalogue/CharacterItemUpgrade.h"
#include "game/state/catalogue/IdleRemotePropertyDictionary.h"
#include "game/state/catalogue/LevelUpgradeList.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CharacterLevelUpgrade : public LevelUpgradeList<CharacterItemUpgrade> {
public:
    CharacterLevelUpgrade() = default;
    // One entry per remote level in the order they arrived, level 0.
    CharacterLevelUpgrade(const RemoteConfigs::IdleRemoteLevels& levels, const std::shared_ptr<Currency>& currency);

    // Shown by the staff screens; never saved.
    std::string title;
    std::string icon;
};

ZS_JSON_RECORD(CharacterLevelUpgrade, ZS_FIELD(upgrades), ZS_FIELD(currentLevel))

}  // namespace ZorvStudio::ArcadeIdleSystem

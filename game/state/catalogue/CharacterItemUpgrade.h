#pragma once
#include <memory>

#include "engine/storage/JsonRecord.h"
#include "game/state/catalogue/Cost.h"
#include "game/state/catalogue/IdleRemoteItem.h"
#include "game/state/catalogue/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CharacterItemUpgrade : public LevelUpgrade {
public:
    CharacterItemUpgrade() = default;
    CharacterItemUpgrade(Cost cost, float value) : cost(std::move(cost)), value(value) {}
    // One remote level: value 0 when the level gives none.
    CharacterItemUpgrade(const RemoteConfigs::IdleRemoteItem& item, std::shared_ptr<Currency> currency);

    Cost cost;
    float value = 1.0f;  // what the character's property becomes at this level
};

ZS_JSON_RECORD(CharacterItemUpgrade, ZS_FIELD(cost), ZS_FIELD(value))

}  // namespace ZorvStudio::ArcadeIdleSystem

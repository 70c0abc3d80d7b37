#pragma once
#include <memory>

#include "engine/storage/JsonRecord.h"
#include "game/state/catalogue/Cost.h"
#include "game/state/catalogue/IdleRemoteItem.h"
#include "game/state/catalogue/IdleRemotePropertyType.h"
#include "game/state/catalogue/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem {

class BuildingLevelUpgrade : public LevelUpgrade {
public:
    BuildingLevelUpgrade() = default;
    // One remote level: only the property it names is set (capacities through the checked
    // conversion); the cost is in the given currency.
    BuildingLevelUpgrade(RemoteConfigs::IdleRemotePropertyType type, const RemoteConfigs::IdleRemoteItem& item,
                         std::shared_ptr<Currency> currency);

    Cost cost;
    float produceDuration = 1.0f;
    int inputCapacity = 0;
    int outputCapacity = 0;

    // Only Currency and Rewarded prices can be completed by paying.
    bool IsCompleted() const;
};

ZS_JSON_RECORD(BuildingLevelUpgrade, ZS_FIELD(cost), ZS_FIELD(produceDuration), ZS_FIELD(inputCapacity),
               ZS_FIELD(outputCapacity))

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// One building's saved state. The building components keep it in the buildings file.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/storage/JsonRecord.h"
#include "game/state/catalogue/BuildingItem.h"
#include "game/state/catalogue/BuildingLevelUpgrade.h"
#include "game/state/saved/Data/PersistData.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

class BuildingPersistData : public PersistData<BuildingLevelUpgrade, BuildingItem> {
public:
    BuildingPersistData() = default;
    // Values and cost copied from the item; new level entries copied from its table.
    BuildingPersistData(bool available, bool unlocked, std::shared_ptr<BuildingItem> item);

    bool available = false;  // may be shown and paid for
    bool unlocked = false;   // bought
    int inputCapacity = 0;
    int outputCapacity = 0;
    float produceDuration = 0.0f;
    Cost cost;  // the unlock price with what has been paid

    // Raises the level, takes the new level's capacities and duration when it has an entry,
    // and always reports the building's level-up to the wallet.
    void UpgradeLevel(engine::Behaviour* building);
};

ZS_JSON_RECORD(BuildingPersistData, ZS_FIELD(id), ZS_FIELD(currentLevel), ZS_FIELD(upgrades), ZS_FIELD(available),
               ZS_FIELD(unlocked), ZS_FIELD(inputCapacity), ZS_FIELD(outputCapacity), ZS_FIELD(produceDuration),
               ZS_FIELD(cost))

}  // namespace ZorvStudio::ArcadeIdleSystem::Data

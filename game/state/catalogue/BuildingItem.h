/*
 * Gathers the fixed data of one building: what it makes, how fast, how much it holds and what
 * unlocking it costs. Its level table comes from UpgradeItem.
 */
#pragma once
#include "game/state/catalogue/BuildingLevelUpgrade.h"
#include "game/state/catalogue/BuildingType.h"
#include "game/state/catalogue/Cost.h"
#include "game/state/catalogue/ProduceItem.h"
#include "game/state/catalogue/UpgradeItem.h"
#include "game/state/catalogue/ZoneTimerGroup.h"

namespace ZorvStudio::ArcadeIdleSystem {

class BuildingItem : public UpgradeItem<BuildingLevelUpgrade> {
public:
    BuildingType buildingType = BuildingType::Simple;
    ProduceMethod produceMethod = ProduceMethod::InPlace;
    ProduceItem produceItem;
    // Has its own yield and amount, inherited from ProduceItem, separate from those in
    // produceItem.
    CraftItem craftItem;
    float produceDuration = 1.0f;
    int inputCapacity = 5;
    int outputCapacity = 5;
    Cost cost;  // the unlock price
    int levelPoint = 1;
    ZoneTimerGroup timerGroup;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

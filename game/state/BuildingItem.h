/*
 * Describes a building as plain data on top of its level upgrades. An entry that sets nothing is a
 * Simple building producing in place, with a duration of 1, room for 5 in and 5 out, and a level
 * point of 1.
 */
#pragma once
#include "game/state/BuildingLevelUpgrade.h"
#include "game/state/BuildingType.h"
#include "game/state/Cost.h"
#include "game/state/ProduceItem.h"
#include "game/state/UpgradeItem.h"
#include "game/state/ZoneTimerGroup.h"

namespace ZorvStudio::ArcadeIdleSystem {

class BuildingItem : public UpgradeItem<BuildingLevelUpgrade> {
public:
    BuildingType buildingType = BuildingType::Simple;
    ProduceMethod produceMethod = ProduceMethod::InPlace;
    ProduceItem produceItem;
    CraftItem craftItem;
    float produceDuration = 1.0f;
    int inputCapacity = 5;
    int outputCapacity = 5;
    Cost cost;  // the unlock price
    int levelPoint = 1;
    ZoneTimerGroup timerGroup;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

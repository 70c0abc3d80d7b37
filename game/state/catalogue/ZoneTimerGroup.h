/*
 * Pairs the payment settings of a zone with those of its upgrade, with a duration for each way of
 * paying.
 */
#pragma once
#include "game/state/catalogue/ZoneType.h"

namespace ZorvStudio::ArcadeIdleSystem {

struct ChangeableGroup {
    ZoneType zoneType = ZoneType::Currency;
    float currencyDuration = 0.0f;
    float rewardDuration = 0.0f;
};

struct ZoneTimerGroup {
    ChangeableGroup zoneGroup;
    ChangeableGroup upgradeGroup;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

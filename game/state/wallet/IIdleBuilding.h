#pragma once
// What the wallet and the template worker need of a building component: its kind, where it
// stands and its item.
#include <string>

#include "engine/core/Vector3.h"
#include "game/state/catalogue/BuildingType.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IIdleBuilding {
public:
    virtual ~IIdleBuilding() = default;
    virtual BuildingType idleBuildingType() const = 0;
    virtual engine::Vector3 idleBuildingPosition() const = 0;
    // The catalogue id of the building's item; "" when it does not say.
    virtual std::string idleBuildingItemId() const = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

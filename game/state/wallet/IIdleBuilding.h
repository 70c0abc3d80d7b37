#pragma once
// What the wallet needs of a building component: its kind and where it stands.
#include "engine/core/Vector3.h"
#include "game/state/catalogue/BuildingType.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IIdleBuilding {
public:
    virtual ~IIdleBuilding() = default;
    virtual BuildingType idleBuildingType() const = 0;
    virtual engine::Vector3 idleBuildingPosition() const = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// The player's things in one game area: its stack, catalogue item, vehicle, last room and spot.
// The game manager reads and writes the area record part.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/looks/VehicleType.h"
#include "game/state/catalogue/PlayerItem.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/managers/AreaLevelRecord.h"

namespace Game::Scripts {

struct RoomReference {
    Managers::RoomType roomType = Managers::RoomType::Factory;
};

struct GameAreaLevelReference : Managers::AreaLevelRecord {
    VehicleType vehicleType = VehicleType::None;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleStack> idleStack;  // the player's stack in this area
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::PlayerItem> playerItem;
    engine::Ref<engine::Transform> teleportPoint;
    engine::Vector3 lastPosition;  // starts at the teleport point
    std::vector<RoomReference> roomReferences;
    std::map<Managers::RoomType, RoomReference> roomDic;
};

}  // namespace Game::Scripts

#pragma once
// Marks a room of the level.
#include "engine/core/Behaviour.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class Room : public engine::Behaviour {
public:
    Managers::RoomType roomType = Managers::RoomType::Factory;
};

}  // namespace Game::Scripts

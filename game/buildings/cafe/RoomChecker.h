#pragma once
// A border volume between two rooms: on leaving it the player is in the room whose target is
// nearer (the main room when exactly midway). The volume's layer lets only the player touch it.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/scene/ColliderStateBehaviour.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

struct RoomTypeGroup {
    Managers::RoomType roomType = Managers::RoomType::Factory;
    engine::Ref<engine::Transform> targetTransform;
};

class RoomChecker : public ZorvStudio::ColliderStateBehaviour {
public:
    RoomTypeGroup mainRoom;
    RoomTypeGroup nextRoom;
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;

    void Start() override;
    void OnStateChange(State state) override;

private:
    engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace Game::Scripts

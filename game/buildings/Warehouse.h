#pragma once
// A building that only sizes its input storage.
#include "game/buildings/Building.h"
#include "game/carrying/storages/InputStorage.h"

namespace Game::Scripts {

class Warehouse : public Building {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;

    void Start() override;
};

}  // namespace Game::Scripts

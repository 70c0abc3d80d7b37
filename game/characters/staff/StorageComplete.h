#pragma once
// Registers a storage with its work area: at start when asked, and when its building unlocks.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/AreaType.h"
#include "game/state/catalogue/GameAreaLevel.h"

namespace Game::Scripts {

class StorageComplete : public engine::Behaviour {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::Storage> storage;
    AreaType areaType = AreaType::Room1Left;
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
    bool useOnStart = false;

    void Start() override;
    // Bound in scenes to the unlock of the storage's building.
    void AddTargetToAI();
};

}  // namespace Game::Scripts

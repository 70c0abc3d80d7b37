#pragma once
#include <memory>

#include "engine/core/Prefab.h"
#include "game/state/catalogue/Currency.h"

namespace Game::Scripts {

// An item template of a goods offer (registered in the object pool) and the currency it carries.
struct PairedItems {
    engine::Prefab itemTemplate;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> currency;
};

}  // namespace Game::Scripts

#pragma once
// One pair of object lists of a building: shown once it is unlocked, shown while it is locked.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

struct BuildingObjects {
    std::vector<engine::Ref<engine::GameObject>> openObjects;
    std::vector<engine::Ref<engine::GameObject>> hideObjects;
};

}  // namespace Game::Scripts

#pragma once
// One vehicle of one costume.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/VehicleType.h"

namespace Game::Scripts {

struct VehicleItem {
    VehicleType vehicleType = VehicleType::None;
    float groundDistance = 0.0f;                 // the costume model rises by this while riding
    engine::Ref<engine::Transform> stackPoint;   // where the carried stack sits
    std::vector<engine::Ref<engine::GameObject>> vehicleObjects;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
};

}  // namespace Game::Scripts

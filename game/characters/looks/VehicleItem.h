#pragma once
// One vehicle of one costume.
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/characters/looks/VehicleType.h"

namespace Game::Scripts {

struct VehicleItem {
    VehicleType vehicleType = VehicleType::None;
    std::string id;                             // the vehicle offer's analytics id while it shows this one
    float groundDistance = 0.0f;                // the costume model rises by this while riding
    engine::Ref<engine::Transform> stackPoint;  // where the carried stack sits
    std::vector<engine::Ref<engine::GameObject>> vehicleObjects;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::Image> image;  // the vehicle offer's picture of it
    std::string canvasText;            // the vehicle offer's text while it shows this one
};

}  // namespace Game::Scripts

#pragma once
// One costume: its objects, animators and one vehicle entry per vehicle kind (None included).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/looks/VehicleItem.h"

namespace Game::Scripts {

class CharacterAnimator;

struct ModelGroup {
    ModelType modelType = ModelType::Chef;
    engine::Ref<engine::Transform> modelTransform;  // raised by the vehicle's ground distance
    engine::Ref<engine::Transform> stackerParent;   // parents the carried stack
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<CharacterAnimator>> characterAnimators;
    std::vector<VehicleItem> vehicleItems;
};

}  // namespace Game::Scripts

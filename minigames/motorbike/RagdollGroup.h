#pragma once
#include "engine/core/Ref.h"
#include "game/characters/looks/ModelType.h"
#include "minigames/motorbike/RagdollController.h"

namespace Game::Scripts {

// The rider's rig for one costume.
struct RagdollGroup {
    ModelType modelType = ModelType::Chef;
    engine::Ref<RagdollController> controller;
};

}  // namespace Game::Scripts

#pragma once
// The motorbike ride's ground, out of sight of the hall: the motorbike with its load, chain and
// riders, its two cameras, and the scene levels the level file lays out (MotorRideRecipe.cpp).
#include "content/data/LevelLayout.h"
#include "engine/core/Transform.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Content::Prefabs::Parts {

// The ride under `parent`, linked into `manager`; its pooled items join the level's pool `pools`.
void MotorRide(const Placement& p, Scripts::MotorMiniGameManager& manager, engine::Transform* parent,
               engine::GameObject* pools);

}  // namespace Game::Content::Prefabs::Parts

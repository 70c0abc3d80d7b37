#pragma once
// The level's developer cheats ("InGameHack"): its boosted values, the café jump point and the
// buildings it offers.
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Content::Prefabs {

// Placed after the buildings and the player, which it links by name.
void InGameHack(const Placement& p, engine::Transform* parent);

}  // namespace Game::Content::Prefabs

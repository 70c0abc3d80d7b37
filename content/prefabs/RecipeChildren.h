#pragma once
// The objects a placement's recipe makes besides its own, by name: what the level file may point
// at beyond its placements (a hire zone's storages, the tutorial's targets), so the loader can
// refuse a link to a name that no recipe makes.
#include <string>
#include <vector>

#include "content/data/LevelLayout.h"

namespace Game::Content::Prefabs {

std::vector<std::string> RecipeChildren(const Placement& placement);

}  // namespace Game::Content::Prefabs

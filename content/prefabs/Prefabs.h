#pragma once
// The recipes of the level's scene objects: what components a placed prefab is made of.
// Where and how big comes from the placement; nothing of the level is written here.
#include <string>

#include "engine/core/Prefab.h"

#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Content::Prefabs {

// The carried items the level's producers make; the level's object pool lists them.
const engine::Prefab& DoughItem();
// A note of a customer's payment, landing in a money pile.
const engine::Prefab& CustomerNote();
// The object pool with every item template, under `parent`.
void ObjectPool(engine::Transform* parent);
// Links each building to the ones its placement offers next, once all are built.
void LinkNextBuildings(const LevelLayout& layout, engine::Transform* root);

// The level's player-visibility check, linked as the level's, once the player and camera are in.
void VisibilityCheck(engine::Transform* root);

// True when a recipe of that name exists.
bool Known(const std::string& prefab);
// True when the recipe built the placement under `parent`; false for a recipe still to come.
bool Build(const Placement& placement, const LevelCatalogue& catalogue, engine::Transform* parent);

}  // namespace Game::Content::Prefabs

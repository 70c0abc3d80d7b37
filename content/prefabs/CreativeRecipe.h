#pragma once
// The recording set of a level: its manager, interface, joystick copy, hand cursor, light, switch
// camera and conveyor (CreativeRecipe.cpp). Only a "Creative" placement builds it; its values and
// key bindings come from content/creative/ once the level stands.
#include "content/creative/CreativeSetFile.h"
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Content::Prefabs {

// The set's objects under `parent`, its manager and conveyor asleep until WakeCreativeSet.
void Creative(const Placement& p, engine::Transform* parent);
// Hands the set its values, links its groups, storages and jump pairs to the level's objects by
// name (a name that finds nothing is logged and skipped), binds its keys and wakes the manager.
void WakeCreativeSet(const CreativeSetData& data, engine::Transform* root);

}  // namespace Game::Content::Prefabs

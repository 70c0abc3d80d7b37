#pragma once
// A level's own interface: the HUD panel (settings and developer buttons, the level line and bar,
// the money counter), the level's events bound to the menu manager, and the world-anchored bar of
// the level's progress from its buildings.
namespace engine {
class Transform;
}

namespace Game::Content::Ui {

// Builds into the level scene being built; `levelRoot` holds the Level and the placed buildings.
// Call it after the placements and before the root wakes.
void BuildLevelHud(engine::Transform* levelRoot);
// The hire-helper buttons, one per room, bound to the staff screen's hire rows: call it after the
// staff screens are built and before the root wakes.
void BuildHireHelpers(engine::Transform* levelRoot);

}  // namespace Game::Content::Ui

#pragma once
// A level's map screen: the map button over the HUD, the full-screen map with the player's area
// (its progress popup) and the next area, the curtain's two side panels, and the level's sub-mode
// gate the map belongs to (made here when the level has none).
namespace engine {
class Transform;
}

namespace Game::Content::Ui {

// Builds into the level scene being built, after the HUD (the map reads the HUD's progress points).
void BuildLevelMap(engine::Transform* levelRoot);

}  // namespace Game::Content::Ui

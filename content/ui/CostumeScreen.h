#pragma once
// The level's costume selection: the chef's five costumes, the turning preview the popup shows in
// front of the camera, the skin button and the costume popup with one button per costume, and the
// full-screen blink that hides the switch.
namespace engine {
class Transform;
}

namespace Game::Content::Ui {

// Builds into the level scene being built, after the player and the camera are placed and before
// `levelRoot` wakes.
void BuildCostumeScreen(engine::Transform* levelRoot);

}  // namespace Game::Content::Ui

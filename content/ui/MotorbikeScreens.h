#pragma once
// The motorbike mini game's screens: the ride's close button and touch hint, the mini producer's
// payment popup, the end-of-ride claim, and the pizza count over the input storage; and the mini
// game's links to the level (its sub-mode gate, the level, the progress points, the shop button).
namespace engine {
class Transform;
}

namespace Game::Content::Ui {

// Builds into the level scene being built, after the HUD and the map; nothing without a mini game.
void BuildMotorbikeScreens(engine::Transform* levelRoot);

}  // namespace Game::Content::Ui

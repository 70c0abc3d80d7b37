#pragma once
// The "GameUI" scene's app-service screens: the update and thanks popups of the version check,
// and the rating prompt's own popup.
namespace Game::Content::Ui {

// Above the panels, below the flying currency.
constexpr int kAppServiceCanvasOrder = 25;

// Builds both into the scene being built. The version check wakes with the first level, whose
// movement stick it switches off while an update is offered.
void BuildAppServiceScreens();

}  // namespace Game::Content::Ui

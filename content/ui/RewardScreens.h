#pragma once
// The reward screens of "GameUI": the claim panel, the shake screen (cards, its shake animation,
// exit and shake again) and the daily calendar (a tile per built-in day, the stamp, the claim
// button); and, for each level's HUD, the shake opener and the daily entry with its badge.
namespace engine {
class Transform;
}

namespace Game::Content::Ui {

// Canvas orders: above the shop, below the map and the panels.
constexpr int kRewardScreenCanvasOrder = 16;
constexpr int kClaimCanvasOrder = 17;

// Builds the screens into the scene being built.
void BuildRewardScreens();

// Builds the HUD's shake opener and daily entry under `hud` and links them to the loaded screens.
void BuildRewardHud(engine::Transform* hud);

}  // namespace Game::Content::Ui

#pragma once
// The "GameUI" scene's interface: the menu manager and its panels (settings, level failed and
// succeeded, the tutorial hint), the canvas flying currency crosses, and the shop's counters and
// floaters that the currency lands on. Built once; it lives beside every level.
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Game::Scripts {
class MenuManager;
class IAPShop;
}  // namespace Game::Scripts

namespace Game::Content::Ui {

// Canvas orders of the interface layers, bottom to top.
constexpr int kHudCanvasOrder = 10;
// The screens' opener buttons (shop, map, staff, skin) sit just above the HUD, below every screen.
constexpr int kHudButtonCanvasOrder = 11;
constexpr int kShopCanvasOrder = 15;
constexpr int kPanelCanvasOrder = 20;
constexpr int kMoneyCanvasOrder = 30;

struct GameUiParts {
    engine::Ref<Game::Scripts::MenuManager> menu;
    engine::Ref<Game::Scripts::IAPShop> shop;  // the shop screen's object ("IAPShop"); its content hangs under it
};

// Builds everything above into the scene being built.
GameUiParts BuildGameUi();

}  // namespace Game::Content::Ui

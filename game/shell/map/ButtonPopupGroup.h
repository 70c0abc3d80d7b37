#pragma once
// A map area's button with its popup and the popup's two buttons.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/Popup.h"
#include "game/state/catalogue/GameAreaLevel.h"

namespace Game::Scripts {

struct ButtonPopupGroup {
    ZorvStudio::ArcadeIdleSystem::GameAreaLevel gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
    engine::Ref<ZorvStudio::Popup> popup;
    engine::Ref<engine::Button> openerButton;
    engine::Ref<engine::Button> inPopupButton;
    engine::Ref<engine::Button> exitButton;
};

}  // namespace Game::Scripts

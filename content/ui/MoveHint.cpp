/*
 * Shows or hides the hint line each frame, from a flag that remembers the first movement and a
 * check for an open popup, shop or sub-mode.
 */
#include "content/ui/MoveHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "framework/ui/PopupManager.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Content::Ui {

using namespace Game::Scripts;

bool MoveHint::AnyScreenOpen(const IAPShop* shop) {
    if (ZorvStudio::PopupManager* popups = ZorvStudio::PopupManager::Existing(); popups && popups->IsAnyPanelOpen())
        return true;
    if (shop && shop->IsShopOpen()) return true;
    // The map and the costume preview are sub-modes of the level's gate.
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    Managers::ComplexItem* gate = level ? level->complexItem.Get() : nullptr;
    return gate && (gate->isActive || gate->IsAnyComplexItemEnabled());
}

void MoveHint::Update() {
    // Once set, the flag is not cleared here and the stick is no longer read. Without an input
    // manager or a stick it stays false, and the next frame tries again.
    if (!_moved) {
        Managers::InputManager* input = Managers::InputManager::Instance();
        engine::Joystick* stick = input ? input->MovementStick() : nullptr;
        _moved = stick && stick->Direction() != engine::Vector2::zero;
    }
    engine::GameObject* line = text.Get();
    if (!line) return;
    const bool shown = !_moved && !AnyScreenOpen(shop.Get());
    // Touches the object only on a change, so an unchanged frame makes no activation call.
    if (line->activeSelf() != shown) line->SetActive(shown);
}

}  // namespace Game::Content::Ui

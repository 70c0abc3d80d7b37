/*
 * Makes the shop reachable through the menu manager once this component has started.
 */
#include "game/shell/menus/IAPUI.h"

#include "game/shell/menus/MenuManager.h"

namespace Game::Scripts {

void IAPUI::Start() {
    if (MenuManager* menu = MenuManager::Instance()) menu->iapui = this;
}

}  // namespace Game::Scripts

/*
 * Gives the menu manager the scene's three floaters at start; one that is unset goes over as null.
 */
#include "game/shell/menus/IAPShop.h"

#include "game/shell/menus/MenuManager.h"

namespace Game::Scripts {

void IAPShop::Start() {
    if (MenuManager* menu = MenuManager::Instance())
        menu->SetCurrencyFloaters(moneyFloater.Get(), diamondFloater.Get(), ticketFloater.Get());
}

}  // namespace Game::Scripts

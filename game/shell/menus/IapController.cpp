/*
 * Links the purchase side to the menu's shop screen and the costume popup. The screen is looked up
 * at each call, so callers must handle null.
 */
#include "game/shell/menus/IapController.h"

#include "game/shell/costume/ModelSelectController.h"
#include "game/shell/menus/MenuManager.h"

namespace Game::Scripts {

Game::Scripts::IAPShop* IapController::IAPShop() const {
    MenuManager* menu = MenuManager::Instance();
    return menu ? menu->iapShop() : nullptr;
}

void IapController::ShowTicketUI() {
    if (engine::GameObject* go = ticketObject.Get()) go->SetActive(true);
}

void IapController::OnBackFromShop() {
    if (ModelSelectController* costumes = modelSelectController.Get()) costumes->OnBackFromShop();
}

}  // namespace Game::Scripts

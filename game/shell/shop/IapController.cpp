/*
 * Answers other screens by forwarding: the shop is asked from the menu manager on each call, not
 * stored here, and unset links are skipped.
 */
#include "game/shell/shop/IapController.h"

#include "game/shell/MenuCalls.h"
#include "game/shell/costume/ModelSelectController.h"

namespace Game::Scripts {

Game::Scripts::IAPShop* IapController::IAPShop() const { return MenuIapShop(); }

void IapController::ShowTicketUI() {
    if (engine::GameObject* go = ticketObject.Get()) go->SetActive(true);
}

void IapController::OnBackFromShop() {
    if (ModelSelectController* costumes = modelSelectController.Get()) costumes->OnBackFromShop();
}

}  // namespace Game::Scripts

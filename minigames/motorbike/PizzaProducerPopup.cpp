/*
 * Passes the popup's setup and amounts on to its payment row and switches two object lists between
 * the unpaid and paid looks, skipping unset references.
 */
#include "minigames/motorbike/PizzaProducerPopup.h"

namespace Game::Scripts {

void PizzaProducerPopup::Initialize(MotorMiniGameManager& manager) {
    if (PizzaCurrencyGroupController* row = currencyGroupController.Get()) row->Initialize(manager);
}

void PizzaProducerPopup::SetValues(int rewardAmount, int ticketAmount) {
    if (PizzaCurrencyGroupController* row = currencyGroupController.Get()) row->SetValues(rewardAmount, ticketAmount);
}

// Sets both lists on each call, so the two looks never show together.
void PizzaProducerPopup::SetReady(bool b) {
    for (const auto& o : readyObject)
        if (engine::GameObject* go = o.Get()) go->SetActive(b);
    for (const auto& o : unreadyObject)
        if (engine::GameObject* go = o.Get()) go->SetActive(!b);
}

}  // namespace Game::Scripts

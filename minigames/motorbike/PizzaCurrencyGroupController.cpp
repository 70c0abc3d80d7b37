/*
 * Passes clicks on the payment options to the mini game's manager and shows the amounts it is
 * given.
 */
#include "minigames/motorbike/PizzaCurrencyGroupController.h"

#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

void PizzaCurrencyGroupController::Initialize(MotorMiniGameManager& manager) {
    // A second initialisation would wire every click twice.
    if (currencyDic.empty()) CurrencyGroupController::Initialize();
    // Set on repeated calls too, so the row can be pointed at another manager without rewiring its
    // buttons.
    _manager = &manager;
}

void PizzaCurrencyGroupController::OnButtonClicked(CostType ct) {
    if (MotorMiniGameManager* manager = _manager.Get()) manager->OnButtonClicked(ct);
}

void PizzaCurrencyGroupController::SetValues(int rewardAmount, int ticketAmount) {
    auto set = [this](CostType ct, int amount) {
        auto it = currencyDic.find(ct);
        // An option the row doesn't have is skipped, but its amount still counts for the single
        // layout below.
        if (it == currencyDic.end()) return;
        if (Managers::CurrencyGroup* group = it->second.Get()) group->SetValues(amount);
    };
    set(CostType::Rewarded, rewardAmount);
    set(CostType::Ticket, ticketAmount);
    SetSingle(rewardAmount == 0 || ticketAmount == 0);
}

}  // namespace Game::Scripts

#pragma once
// The mini producer's payment row: an advertisement option and a ticket option, whose clicks go
// to the mini game's manager.
#include "engine/core/Ref.h"
#include "game/state/wallet/CurrencyGroupController.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class PizzaCurrencyGroupController : public Managers::CurrencyGroupController {
public:
    void Initialize(MotorMiniGameManager& manager);
    void OnButtonClicked(CostType ct) override;
    // An amount of 0 hides its option and the row goes single.
    void SetValues(int rewardAmount, int ticketAmount);

private:
    engine::Ref<MotorMiniGameManager> _manager;
};

}  // namespace Game::Scripts

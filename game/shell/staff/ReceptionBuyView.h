#pragma once
// The staff row that hires the café receptionist once, for the remote money price (hidden when
// that price is -1) or a watched advertisement. It shows "MAX" once the receptionist is hired.
#include "engine/core/WeakInterface.h"
#include "game/characters/ICafeReception.h"
#include "game/shell/staff/RewardBuyView.h"

namespace Game::Scripts {

class ReceptionBuyView : public RewardBuyView {
public:
    engine::WeakInterface<ICafeReception> cafeReception;

    void OnEnable() override { Reload(); }
    void OnDisable() override {}
    void Reload() override;
    void LoadData() override {}
    void BuyButtonClick() override;
    void RewardedButtonClick() override;
    void OnAnyClick() override;
    void SendEvent(ZorvStudio::ArcadeIdleSystem::CostType, const std::optional<std::string>&, bool) override {}
    void FillAmount() override {}
    void SetButtonText() override;
    bool CheckIsDisabledByDependency() override { return false; }

    static int Price();

private:
    bool IsBought();
    void SetFill(float value, bool animated);
};

}  // namespace Game::Scripts

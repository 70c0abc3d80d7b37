#pragma once
// The end-of-ride claim: the popup shows the money and diamonds a ride earned; claiming flies them
// to the counters from their rows' icons (diamonds first, money 0.6 s later), hides the popup once
// the last is on its way and adds the level's building points then.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/shell/progress/BuildingManager.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class MotorClaimPanel : public ClaimPanel {
public:
    static constexpr float kClaimableAfter = 0.15f;  // after the popup shows

    engine::Ref<BuildingManager> buildingManager;

    void Start() override { InitDictionary(); }

    void Initialize(MotorMiniGameManager& manager);
    using ClaimPanel::SetValues;
    void SetValues(int money, int diamond, int point);
    void SetEnableWithDelay(float delay);
    void OnClaimButtonClicked() override { TryClaim(); }
    void TryClaim() override;

    int moneyAmount() const { return _moneyAmount; }
    int diamondAmount() const { return _diamondAmount; }
    int point() const { return _point; }

private:
    engine::Routine ClaimableAfter(float delay);
    engine::Vector3 RowIconPosition(CurrencyType type) const;
    void SetRowText(CurrencyType type, int value);

    engine::Ref<MotorMiniGameManager> _motorMiniGameManager;
    int _moneyAmount = 0;
    int _diamondAmount = 0;
    int _point = 0;
};

}  // namespace Game::Scripts

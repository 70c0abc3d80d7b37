#pragma once
// The end-of-ride claim: a popup shows the money and diamonds a ride earned; claiming flies them to
// the counters (diamonds first, money 0.6 s later), hides the popup once the last is on its way
// and adds the level's building points. A pending claim is also taken when any popup or panel
// opens or closes.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "framework/ui/Popup.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/catalogue/CurrencyType.h"
#include "game/state/wallet/CurrencyGroup.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class MotorClaimPanel : public engine::MonoBehaviour {
public:
    using CurrencyType = ZorvStudio::ArcadeIdleSystem::CurrencyType;

    static constexpr float kFirstCredit = 0.05f;   // after the claim
    static constexpr float kCreditStep = 0.6f;     // between two currencies
    static constexpr float kClaimableAfter = 0.15f;  // after the popup shows

    engine::Ref<ZorvStudio::Popup> popup;
    engine::Ref<engine::Button> claimButton;
    std::vector<engine::Ref<Managers::CurrencyGroup>> currencyGroups;  // one row per currency
    std::map<CurrencyType, engine::Ref<Managers::CurrencyGroup>> currencyGroupDic;
    engine::Event<> onClaimHidedWithDelay;
    engine::Ref<BuildingManager> buildingManager;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize(MotorMiniGameManager& manager);
    void SetValues(int money, int diamond, int point);
    void SetEnableWithDelay(float delay);
    void SetPanelWithDelay(bool state, bool isPopup, float delay);
    void OnClaimButtonClicked() { TryClaim(); }
    virtual void TryClaim();
    // Credits each currency after its turn; the delay after the last one started.
    float EarnCurrencies(int ticketValue, const engine::Vector3& ticketPos, int diamondValue,
                         const engine::Vector3& diamondPos, int moneyValue, const engine::Vector3& moneyPos);
    void InitDictionary();
    void SetClaimable(bool state) { _isClaimable = state; }

    bool isClaimable() const { return _isClaimable; }
    int moneyAmount() const { return _moneyAmount; }
    int diamondAmount() const { return _diamondAmount; }
    int point() const { return _point; }

private:
    engine::Routine SetPanelRoutine(bool state, bool isPopup, float delay);
    engine::Routine ClaimableAfter(float delay);
    engine::Vector3 IconPosition(CurrencyType type) const;
    void EarnWithDelay(float delay, CurrencyType type, const engine::Vector3& from, int value);
    void OnPopupActivityChanged() { TryClaim(); }

    engine::Ref<MotorMiniGameManager> _motorMiniGameManager;
    int _moneyAmount = 0;
    int _diamondAmount = 0;
    int _point = 0;
    bool _isClaimable = false;
    bool _listening = false;
};

}  // namespace Game::Scripts

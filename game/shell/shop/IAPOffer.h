#pragma once
// One offer of the shop, read from the remote "shop_offers" table under its key. A Diamond offer is
// bought with diamonds; a Free offer of diamonds or tickets is claimed on a cooldown (the first
// claim of each currency is free, later ones cost a watched rewarded advertisement).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/shop/OfferGroup.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/remote/OfferRemoteItem.h"

namespace Game::Scripts {

class IAPShop;

class IAPOffer : public engine::MonoBehaviour {
public:
    using OfferRemoteItem = ZorvStudio::RemoteConfigs::OfferRemoteItem;
    static constexpr float kCountdownStep = 0.5f;
    static constexpr float kDiamondScrollDelay = 0.01f;

    std::string offerKey;
    std::string freeKey;  // the offer's id in analytics
    engine::Event<> onBuySucceed;
    std::vector<OfferGroup> offerGroups;  // 0: the priced look, 1: the free look
    engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disabledColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color freeColor{0.0f, 1.0f, 0.0f, 1.0f};
    std::string valuePreString = "+";
    engine::Ref<engine::GameObject> parent;  // hidden when the offer is not shown
    engine::Ref<IAPShop> shop;
    std::optional<OfferRemoteItem> offerRemoteItem;
    engine::Event<> onFreeClaim;     // the first free claim
    engine::Event<> onDiamondSpent;  // after a diamond purchase

    void OnEnable() override;
    void OnDisable() override;

    void OnBuyButtonClicked();
    // The shop's call at each opening.
    void OnOpen();
    // The free diamonds are ready and were never claimed.
    bool HasFreeOffer();
    // The price (diamonds, or the cooldown in hours); 0 when absent.
    int GetCost();
    void InitData();

    // Whether the remote table has a record under `key` that the shop shows (Free or Diamond).
    static bool IsShownKey(const std::string& key);

    bool canBuy() const { return _canBuy; }
    // The look in use, or null before it is built.
    const OfferGroup* offerGroup() const;

private:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;

    bool IsFree() const;
    bool IsDiamond() const;
    // Logs once and answers false when the value type is absent or unknown.
    bool HasWorkingValueType();
    void BuildLook();
    void SetPicture(OfferGroup& group);
    void StateCheck();
    void SetButton();
    void SetValueText(OfferGroup& group);
    engine::Routine Countdown(std::chrono::system_clock::time_point date);
    void DiamondPurchase();
    void ClaimFree();
    void Claim();
    void FlyValue();
    void SendOfferEvent(CostType costType, std::optional<Managers::EventOutcome> outcome = std::nullopt) const;
    // The next free date and the claim count of the value's currency.
    std::chrono::system_clock::time_point NextFreeDate() const;
    int ClaimedCount() const;
    void SetMark(bool shown);

    int _groupIndex = -1;
    bool _canBuy = false;
    bool _isInitialized = false;
    bool _listening = false;
    bool _loggedPicture = false;
    bool _loggedValueType = false;
    bool _loggedValue = false;
    bool _loggedGroups = false;
    engine::Coroutine _timer;
};

}  // namespace Game::Scripts

#pragma once
// The café receptionist offer: hired once, by this offer or by the staff screen's reception row,
// it walks to its desk and stays hired in every later session (the desk then opens seating).
// It stands open as placed until hired: no show timer, no fade.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/ICafeReception.h"
#include "game/characters/brains/SimpleMovement.h"
#include "game/rewards/RewardItem.h"

namespace Game::Scripts {

class CafeCustomerManager;

class CafeReception : public RewardItem, public ICafeReception {
public:
    static constexpr std::string_view BuyKey = "reception_bought";

    engine::Ref<CafeCustomerManager> cafeCustomerManagerRef;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone> snapZoneRef;
    engine::Ref<SimpleMovement> simpleMovement;

    // ICafeReception
    ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const override { return snapZoneRef.Get(); }
    ICafeCustomerManager* cafeCustomerManager() const override;
    bool GetIsBought() override;
    void GetReward() override;
    void CheckShowKey() override;

    void OnTutorialFinished() override {}
    void LoadData();
    void TriggerMovement(bool hasTween);

protected:
    void Init() override;
    void OnRewardComplete() override;
    void CheckShowTimer() override {}
    void CheckFadeTimer() override {}

private:
    bool _isBought = false;
    bool _isLoaded = false;
};

}  // namespace Game::Scripts

/*
 * Hires the receptionist once: GetReward ends in OnRewardComplete, which sends the walker to the
 * desk, closes the offer and saves the purchase, and Init repeats the move without a tween when
 * that purchase is found.
 */
#include "game/rewards/offers/CafeReception.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveSystem.h"
#include "game/characters/cafe/CafeCustomerManager.h"

namespace Game::Scripts {

ICafeCustomerManager* CafeReception::cafeCustomerManager() const { return cafeCustomerManagerRef.Get(); }

void CafeReception::Init() {
    RewardItem::Init();
    LoadData();
}

void CafeReception::LoadData() {
    if (GetIsBought()) TriggerMovement(false);
}

// Reads the store on the first call only; OnRewardComplete updates the cached flag together with
// the save, so later calls agree with it.
bool CafeReception::GetIsBought() {
    if (!_isLoaded) {
        _isBought = engine::SaveSystem::Store().Load<bool>(std::string(BuyKey), false);
        _isLoaded = true;
    }
    return _isBought;
}

void CafeReception::TriggerMovement(bool hasTween) {
    SimpleMovement* walker = simpleMovement.Get();
    ZorvStudio::ArcadeIdleSystem::SnapZone* desk = snapZoneRef.Get();
    if (walker && desk)
        walker->OnTriggered(desk->transform());
    else
        engine::Log::Error("CafeReception: no receptionist or no desk zone is set; the reception does not open.");
    // The offer closes even when the walker or desk is not set.
    SetActivity(false, hasTween, false);
}

void CafeReception::GetReward() { OnRewardComplete(); }

void CafeReception::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    TriggerMovement(true);
    engine::SaveSystem::Store().Save<bool>(std::string(BuyKey), true);
    _isBought = true;
    _isLoaded = true;
}

void CafeReception::CheckShowKey() {
    if (!GetIsBought()) SendShowEvent();
}

}  // namespace Game::Scripts

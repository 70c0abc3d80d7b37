/*
 * Runs the VIP offer as a cycle between a countdown, a count of pending calls and a list of free
 * VIPs. A finished countdown adds a call; CallVipIfPossible turns it into a walking VIP and starts
 * the next countdown. While a VIP is out, the call stays counted and AddAvailableBrain resumes the
 * cycle. _isQueueEmpty means that no VIP is out, not that no call is pending.
 */
#include "game/rewards/offers/VipCustomerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routines/Waits.h"
#include "game/rewards/offers/VipBrain.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void VipCustomerController::Init() {
    RewardItem::Init();
    // Adds to the stored value, so Init must run once per instance.
    showDuration += cameraChangeDelay;
    SetActivity(false, false, false);
    if (engine::Transform* look = lookDirection.Get()) look->gameObject()->SetActive(false);
    for (const auto& ref : availableVipBrains)
        if (VipBrain* brain = ref.Get()) brain->Init(_pizzaAmount, _speed);
}

void VipCustomerController::GetRemoteConfigs() {
    RewardItem::GetRemoteConfigs();
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    TrySetShowDelay(configs.rwVipShowDelay);
    _pizzaAmount = configs.rwVipPizzaRequest;
    _speed = kVipSpeed;
    moneyMultiplier = configs.rwVipMoneyMultiplier;
}

void VipCustomerController::OnBuildingUnlocked() {
    GetRemoteConfigs();
    CallReady();
}

void VipCustomerController::CallReady() {
    // This still passes at a full queue: with queueLimit 1 and one call pending, 1 >= 1 lets a
    // countdown run, and SetIsCalled then keeps the count at 1.
    if (!CanStartCountdown()) return;
    // One countdown at a time: the café opening again restarts nothing.
    if (_countdown.IsRunning()) return;
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warning("VipCustomerController: the offer is inactive; no VIP is called.");
        return;
    }
    _countdown = StartCoroutine(SetIsCalled());
}

engine::Routine VipCustomerController::SetIsCalled() {
    co_await engine::WaitForSeconds(static_cast<float>(showDelay));
    // Cleared before the call is tried: CallVipIfPossible may reach CallReady, which would take
    // this routine for a running countdown and start no new one.
    _countdown = {};
    if (_currentAmount < queueLimit) ++_currentAmount;
    CallVipIfPossible();
}

void VipCustomerController::CallVipIfPossible() {
    if (!CanCallVip()) return;
    // Destroyed VIPs are dropped first, as GetVip uses its pick without a null check.
    std::erase_if(availableVipBrains, [](const engine::Ref<VipBrain>& b) { return !b.Get(); });
    if (availableVipBrains.empty()) {
        // Served by the next VIP to come back.
        engine::Log::Info("VipCustomerController: a VIP call is due but no VIP is available; it waits.");
        return;
    }
    GetVip();
    CallReady();
}

// Needs a pending call and a non-empty list, both checked by CallVipIfPossible. The picked VIP
// leaves the list, so it cannot be drawn again until AddAvailableBrain puts it back.
void VipCustomerController::GetVip() {
    --_currentAmount;
    JumpClosestPoint();
    const int index = engine::Random::Range(0, static_cast<int>(availableVipBrains.size()));
    VipBrain* brain = availableVipBrains[static_cast<size_t>(index)].Get();
    _currentVipBrain = brain;
    availableVipBrains.erase(availableVipBrains.begin() + index);
    brain->CallBrain();
    _isQueueEmpty = false;
    _moneySpawnPoint = brain->moneyPoint;
}

void VipCustomerController::AddAvailableBrain(VipBrain& brain) {
    _isQueueEmpty = true;
    // Listed before the pending call is tried, so a VIP that comes back serves it itself.
    const bool listed = std::any_of(availableVipBrains.begin(), availableVipBrains.end(),
                                    [&brain](const engine::Ref<VipBrain>& b) { return b.Get() == &brain; });
    if (!listed) availableVipBrains.emplace_back(&brain);
    CallVipIfPossible();
}

void VipCustomerController::RemoveAvailableBrain(VipBrain& brain) {
    std::erase_if(availableVipBrains, [&brain](const engine::Ref<VipBrain>& b) { return b.Get() == &brain; });
}

void VipCustomerController::OnStopPointReached() {
    SetActivity(true, true, true);
    ShowRewardItemForOnce();
    DisableImages();
}

void VipCustomerController::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    if (VipBrain* brain = _currentVipBrain.Get()) brain->OnReward();
    SetActivity(false, true, false);
    ResetPlayerZoneWait();
}

// Pays at the point GetVip took from the last called VIP; the amount is passed on as given,
// without moneyMultiplier.
void VipCustomerController::SpawnMoney(int amount) {
    ZorvStudio::ArcadeIdleSystem::MoneySpawner* spawner = moneySpawner.Get();
    engine::Transform* point = _moneySpawnPoint.Get();
    if (!spawner || !point) {
        engine::Log::Error("VipCustomerController: no money spawner or money point; the VIP's payment is lost.");
        return;
    }
    spawner->SpawnMoney(*point, false, amount);
}

}  // namespace Game::Scripts

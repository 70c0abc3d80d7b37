#pragma once
// The VIP offer: once the café works, a VIP is called every `showDelay` seconds; it walks in and
// the offer opens where it stops. One VIP is served at a time: a call that falls due meanwhile
// waits (at most `queueLimit`) and is served when the VIP being served reaches its path's end.
// No show timer and no fade: it stays open until claimed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/characters/ICafeUnlockListener.h"
#include "game/rewards/RewardItem.h"

namespace Game::Scripts {

class CafeCustomerManager;
class VipBrain;

class VipCustomerController : public RewardItem, public ICafeUnlockListener {
public:
    static constexpr float kVipSpeed = 3.2f;

    std::vector<engine::Ref<VipBrain>> availableVipBrains;
    engine::Ref<engine::Transform> lookDirection;
    float cameraChangeDelay = 0.75f;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner> moneySpawner;
    engine::Ref<CafeCustomerManager> cafeCustomerManager;
    int moneyMultiplier = 3;
    int queueLimit = 1;

    bool CanCallVip() const { return _isQueueEmpty && _currentAmount > 0; }
    bool CanStartCountdown() const { return queueLimit >= _currentAmount; }

    // The café works: the remote values are read again and the call countdown starts.
    void OnBuildingUnlocked() override;
    void CallReady();
    void CallVipIfPossible();
    void GetVip();
    void AddAvailableBrain(VipBrain& brain);
    void RemoveAvailableBrain(VipBrain& brain);
    void OnStopPointReached();
    void SpawnMoney(int amount);
    void OnTutorialFinished() override { _isTutorialFinished = true; }

    int pizzaAmount() const { return _pizzaAmount; }
    float speed() const { return _speed; }
    int pendingCalls() const { return _currentAmount; }
    bool isQueueEmpty() const { return _isQueueEmpty; }
    bool isCountingDown() const { return _countdown.IsRunning(); }
    VipBrain* currentVipBrain() const { return _currentVipBrain.Get(); }

protected:
    void Init() override;
    void GetRemoteConfigs() override;
    void OnRewardComplete() override;
    bool CameraShowReturnState() const override { return false; }
    bool JumpsOnOpen() const override { return false; }
    void CheckShowTimer() override {}
    void CheckFadeTimer() override {}

private:
    engine::Routine SetIsCalled();

    int _pizzaAmount = 10;
    float _speed = kVipSpeed;
    bool _isQueueEmpty = true;
    engine::Ref<VipBrain> _currentVipBrain;
    engine::Ref<engine::Transform> _moneySpawnPoint;
    int _currentAmount = 0;
    engine::Coroutine _countdown;
};

}  // namespace Game::Scripts

#pragma once
// The café's queue: opens queue branches as the café grows, spawns a customer whenever a branch
// is free, keeps the waiting customers and the free seats, seats the front customer (a VIP first)
// while the reception is staffed, starts the party guests and draws how much each customer eats.
// It belongs to the level (the level's cafeCustomerManager link).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/Spline.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/ICafeReception.h"
#include "game/characters/ICafeSeats.h"
#include "game/characters/ICafeUnlockListener.h"
#include "game/characters/IPartyController.h"
#include "game/characters/IPlate.h"
#include "game/characters/IVipQueueBrain.h"
#include "game/characters/cafe/CafeCustomerType.h"

namespace Game::Scripts {

class BranchSpline;
class RoomCustomerBrain;

class CafeCustomerManager : public engine::MonoBehaviour,
                            public ICafeCustomerManager,
                            public ICafeSeats,
                            public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                            public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter {
public:
    using PointRandomizer = ZorvStudio::ArcadeIdleSystem::PointRandomizer;
    using IEditorPanel = ZorvStudio::ArcadeIdleSystem::IEditorPanel;

    static constexpr std::string_view CustomerTutorialKey = "isCustomerTutorialDone";
    static constexpr float kMaxSeatDistance = 2047.0f;

    // Branches opened by a later café unlock, saved under `key`.
    struct MyOpener {
        std::vector<engine::Ref<BranchSpline>> nextBranchSplines;
        std::string key;
    };

    bool isDrinkAvailable = false;
    engine::Ref<engine::Transform> lookDirection;
    engine::Ref<engine::Transform> aiFolder;
    engine::WeakInterface<ICafeUnlockListener> vipCustomerController;
    engine::WeakInterface<ICafeReception> cafeReception;
    engine::WeakInterface<ICafeUnlockListener> moneyVacuumer;
    std::deque<engine::Ref<BranchSpline>> availableBranchSplines;
    std::vector<engine::Ref<BranchSpline>> startingBranchSplines;
    std::vector<MyOpener> myOpeners;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Spline> mainSpline;
    engine::Ref<engine::Transform> deadPoint;
    std::vector<engine::Ref<engine::Transform>> partySpawnPoints;
    std::vector<engine::WeakInterface<IPlate>> plates;
    std::vector<engine::Ref<PointRandomizer>> drinkPointRandomizer;
    engine::Prefab createdCustomerBrain;
    engine::Prefab createdPartyCustomerBrain;
    std::vector<engine::Ref<RoomCustomerBrain>> tutorialCustomerBrains;
    std::deque<engine::Ref<RoomCustomerBrain>> customerBrains;
    engine::Ref<engine::Transform> firstPartyPerson;
    float eatDuration = 1.0f;
    float spawnInterval = 1.0f;
    int minPizza = 5;
    int maxPizza = 7;
    int partyPizzaAmount = 2;
    float deskMoveSpeed = 4.5f;
    float partyStartSpeed = 7.0f;
    float partyEndSpeed = 4.5f;
    bool isReceptionReady = false;

    // ICafeCustomerManager
    void Init() override;
    void CafeUnlockedEvent() override { _isCustomerTutorialDone = false; }
    void SetReceptionState(bool state) override;
    // ICafeSeats
    void AddAvailablePlate(IPlate& plate) override;

    void AddAvailablePlates(const std::vector<IPlate*>& list);
    void OnVipReady(IVipQueueBrain& vb);
    void OnPartyRewardComplete(IPartyController& pc);
    void OnBuildingUnlock(int index);
    void MakeDrinkAvailable() { isDrinkAvailable = true; }

    // The free seat nearest to `position` (nearer than 2047, the first on a tie), taken off the list.
    IPlate* GetClosestPlate(const engine::Vector3& position);
    // The point randomizer nearest to `target` under the same rule, left in the list.
    static PointRandomizer* GetClosest(const engine::Transform& target,
                                       const std::vector<engine::Ref<PointRandomizer>>& list);
    PointRandomizer* GetDrinkPointRandomizer(const engine::Transform& target) {
        return GetClosest(target, drinkPointRandomizer);
    }

    // `customer` leaves the queue; `bs`, its branch, is free again.
    void DequeueCustomer(RoomCustomerBrain& customer, BranchSpline* bs);
    int GetRandomAmount(Characters::CustomerType type) const;
    bool CanSpawnCustomer() const;

    void SetEditorPanelValues(IEditorPanel& panel) override;
    void GetEditorPanelValues(IEditorPanel& panel) override;

    bool isInitialized() const { return _isInitialized; }
    bool isCustomerTutorialDone() const { return _isCustomerTutorialDone; }
    bool isVipReady() const { return _isVipReady; }

private:
    void LoadBranches();
    void OpenOpener(size_t index);
    void AddNextSplines(const std::vector<engine::Ref<BranchSpline>>& list);
    void GetTutorialCustomers();
    void StartCallingCustomers();
    engine::Routine CallCustomers();
    void SpawnCustomer();
    void TryDequeueCustomers();
    void GetFirstCustomerInQueue();
    bool HasFreePlate();
    void PruneQueue();

    bool _isVipReady = false;
    engine::WeakInterface<IVipQueueBrain> _vipBrain;
    bool _isCustomerTutorialDone = false;
    bool _isInitialized = false;
    std::vector<bool> _openedOpeners;  // an opener lends its branches once per level
};

}  // namespace Game::Scripts

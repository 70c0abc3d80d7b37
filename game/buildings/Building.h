#pragma once
// Base of everything the player buys and levels up in the world. A building has a catalogue
// definition, a saved record under its unique id, a buy zone paid a little every frame (or by
// one advertisement per stay), an optional upgrade zone for its next level, and object lists
// shown or hidden as it becomes available and unlocks. Unlocking one makes its next buildings
// available.
//
// Sections: designer fields; set-up and saving; zones and payment (BuildingPayment.cpp); unlocking;
// looks and lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/SpriteRenderer.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Canvas.h"
#include "framework/core/events/ObjectEvent.h"
#include "game/buildings/BaseOpener.h"
#include "game/buildings/BuildingObjects.h"
#include "game/buildings/MaterialChanger.h"
#include "game/carrying/IDropZone.h"
#include "game/carrying/zones/DropZone.h"
#include "game/carrying/zones/LockedZone.h"
#include "game/carrying/zones/Zone.h"
#include "game/state/catalogue/BuildingItem.h"
#include "game/state/catalogue/ProduceItem.h"
#include "game/state/catalogue/ZoneTimerGroup.h"
#include "game/state/saved/BuildingPersistData.h"
#include "game/state/saved/ISaveRemoteData.h"
#include "game/state/wallet/IIdleBuilding.h"

namespace Game::Scripts {

class PlayerBrain;

class Building : public engine::MonoBehaviour,
                 public ZorvStudio::ArcadeIdleSystem::ISaveRemoteData,
                 public ZorvStudio::ArcadeIdleSystem::IDropZone,
                 public ZorvStudio::ArcadeIdleSystem::IIdleBuilding {
public:
    using Record = ZorvStudio::ArcadeIdleSystem::Data::BuildingPersistData;
    using DropZone = ZorvStudio::ArcadeIdleSystem::DropZone;
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;
    enum class State { UnderConstruction = 0, OpenAnimating = 1, Idle = 2, Started = 3, Working = 4, Finished = 5 };

    static constexpr int kAnim = engine::Animator::StringToHash("Anim");
    static constexpr int kTemp2 = engine::Animator::StringToHash("Temp2");

    // ---- Designer fields
    bool isAvailable = false;  // used until a record exists; then mirrors it
    bool isUnlocked = false;
    bool hasMandatoryWaitZone = false;
    bool canAnimate = false;  // true: object lists switch without animation
    bool useLocked = false;
    bool useArrow = true;
    bool forceDelay = false;
    bool useLockedItem = false;
    bool addPoints = false;
    std::vector<engine::Ref<engine::Transform>> points;
    bool disableUnlockEvent = false;
    bool hideObjectsOnAvailable = false;
    bool useDelayedUnlock = false;
    engine::Event<Building*> onDelayedUnlock;
    bool snapPlayer = false;
    engine::Ref<engine::Transform> snapPoint;
    float moneySpendDuration = 1.0f;
    int abIndex = -1;
    bool sendMoneyToBuilding = false;
    float moneyJumpPower = 0.0f;
    float moneyJumpDuration = 0.0f;
    std::vector<engine::Ref<engine::Canvas>> disableCanvas;
    engine::Ref<engine::Transform> tutorialTarget;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::BuildingItem> buildingItem;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<DropZone> dropZone;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::LockedZone> lockedZone;
    engine::Ref<DropZone> upgradeZone;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::Zone> waitZone;
    engine::Event<> onUnlocked;
    engine::Event<> onPersistUnlocked;
    engine::Event<> onBuildingLevelUpgrade;
    std::vector<engine::Ref<Building>> nextBuildings;
    std::vector<BuildingObjects> buildingObjects;
    std::shared_ptr<Record> persistData = std::make_shared<Record>();
    std::vector<engine::Ref<MaterialChanger>> materialChangers;
    std::vector<engine::Ref<engine::GameObject>> tempObjects;
    std::vector<engine::Ref<engine::Animator>> tempAnimators;
    std::vector<engine::Ref<engine::Animator>> tempAnimators2;
    engine::Ref<Building> previousBuilding;

    // ---- Set-up and saving
    // Once; later calls (also from inside the set-up) do nothing.
    void Init();
    std::string DataKey() const override { return _dataKey; }
    void SaveData() override;
    void LoadData() override;
    void LoadRemoteConfig() override;
    void InitZoneTimerDurations(float zoneCurrency, float zoneReward, float upgradeCurrency, float upgradeReward);
    void SetCustomData() {}

    // ---- Zones and payment
    void DropZoneHandle(DropZone& zone) override;
    // Takes up to `value` (at most what is owed) into the price; true once nothing is owed.
    bool SpendMoney(int value);
    int GetRemainingAmount() const;
    float GetRemainingRatio() const;
    bool IsMandatoryWaitZoneFilled() const;

    // ---- Unlocking
    void UnlockBuilding(bool forceUnlock);
    // A free unlock after `delay`; the building is bought from the call on and its record is saved
    // so at once, so a game stopped meanwhile comes back with it bought.
    void UnlockWithDelay(float delay, bool setParentNull, float lockDelay);
    void TryMakeAvailable();
    void SendUnlockEvent(CostType costType);
    // The saved flag; while an unlock with delay is still finishing it reads false, so the line and
    // the other counters take the building when its unlock ends, as before.
    bool IsUnlocked() const { return persistData && persistData->unlocked && !_unlockPending; }
    void ShowZoneCompleteOnboarding(engine::Transform* target);
    engine::Routine TriggerTempAnimatorsWithDelay(float delay);
    // Wired to the wallet's level-up event asset: follows a building of the same definition.
    virtual void OnBuildingLevelUpgrade(engine::Ref<engine::Object> obj);

    // ---- Looks and lists
    void SetAvailable();
    void SetShowed();
    bool IsShowed() const;
    void ForceActive();
    void RemoveNullItems();

    State CurrentState() const { return _currentState; }
    void SetCurrentState(State state) { _currentState = state; }
    bool IsDisabledUnlock() const { return _isDisabledUnlock; }
    void SetIsDisabledUnlock(bool value) { _isDisabledUnlock = value; }
    bool isInitialized() const { return _isInitialized; }

    // IIdleBuilding
    ZorvStudio::ArcadeIdleSystem::BuildingType idleBuildingType() const override;
    engine::Vector3 idleBuildingPosition() const override;
    std::string idleBuildingItemId() const override;

    // The motion of a produced item into place.
    static engine::TweenHandle ApplyProduceMethod(engine::Transform& item, const engine::Vector3& localPosition,
                                                  float duration, ZorvStudio::ArcadeIdleSystem::ProduceMethod method,
                                                  bool autoRotate);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    virtual void OnUnlocked();
    virtual void OnUpgraded(const Record& data);
    void ChangeMaterials(MaterialType mt);

    Record& record() { return *persistData; }
    const Record& record() const { return *persistData; }

private:
    // Payment
    int GetSpentAmount(int costAmount);
    // What a payment in a zone pays into: the price until bought, or the next level's price while
    // the level it began at holds; null once nothing is left to pay there.
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Cost> CostToPay(bool isBuy, int level);
    engine::Routine SpendMoneyRoutine(engine::Ref<DropZone> zone);
    engine::Routine CheckData(engine::Ref<DropZone> zone);
    void TryShakeMoney();
    void ShakeMoney();
    void StopSpending();
    void OnInvisible();
    void SendMoneyToBuilding();
    void DisplayRewardedAd(bool isUpgrade);
    void OnAdAnswer(bool watched, bool isUpgrade);
    void OnFreeUpgraded();
    bool IsPlayerVisible() const;
    // The zone's record names the player (or no character at all).
    static bool IsPlayerCharacter(const DropZone& zone);
    void SnapPlayer(engine::Transform& point);
    engine::Transform* MoneyPoint() const;
    bool IsBuyZone(const DropZone& zone) const { return &zone == dropZone.Get(); }
    bool IsUpgradeZone(const DropZone& zone) const { return &zone == upgradeZone.Get(); }

    // Unlocking
    void OnUnlockedRoutine(CostType costType);
    engine::Routine UnlockRoutine(float delay);
    std::function<void()> AfterUnlockAction();
    void DisableCanvases();
    void AddPoints();
    void AddRobotPoints();

    // Lists, zones, looks
    void UpdateObjects(bool isFirstLoad);
    void UpdateZones(bool isFirstLoad, std::function<void()> onComplete);
    bool UseShowDelay() const;
    void CheckLocked(bool isFirstLoad);
    void CheckNextLockedZone(bool isFirstLoad);
    void LinkNextBuildings();
    void CheckNextBuildings(bool isFirstLoad);
    void MakeAvailable(bool isFirstLoad);
    void CheckTransparentItem();
    void CheckTempObjects(bool isFirstLoad);
    void CheckChange();
    void ExamineZone(DropZone* zone, const ZorvStudio::ArcadeIdleSystem::Cost& cost,
                     ZorvStudio::ArcadeIdleSystem::ChangeableGroup& running,
                     const ZorvStudio::ArcadeIdleSystem::ChangeableGroup& configured, bool isClose);
    void ShowObjects(bool animated, const BaseOpener::Objects& objects);
    void HideObjects(bool animated, const BaseOpener::Objects& objects);
    float ShowDuration() const;

    std::string _dataKey;
    engine::Ref<BaseOpener> _opener;
    bool _isInitialized = false;
    bool _shakeLock = false;
    bool _isUnlockTriggered = false;
    double _payment = 0.0;
    double _lastPayment = 0.0;
    engine::Ref<PlayerBrain> _brain;
    engine::Ref<engine::Behaviour> _raycastController;
    bool _upgradeCheckDisabled = false;
    ZorvStudio::ArcadeIdleSystem::ZoneTimerGroup _zoneTimerGroup;
    ZorvStudio::ArcadeIdleSystem::ZoneTimerGroup _zoneTimerGroupData;
    bool _useZoneRemoteData = false;
    bool _isDisabledUnlock = false;
    bool _unlockPending = false;  // saved as bought by UnlockWithDelay; the unlock itself still to run
    engine::Coroutine _spendMoneyRoutine;
    // The zone the running payment pays in and the level it began at (for an upgrade zone).
    engine::Ref<DropZone> _payingZone;
    int _payingLevel = 0;
    State _currentState = State::UnderConstruction;
};

}  // namespace Game::Scripts

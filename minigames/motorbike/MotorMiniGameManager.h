#pragma once
// The motorbike mini game: its levels from the remote table (in order, then from a bag that never
// repeats a level within one filling), the feeding of its input storage up to the ready state,
// the payment at the mini producer, the entry and exit under a blink with the ride cameras, and
// the end-of-ride claim.
//
// Sections: loading and level order; feeding and ready; entry and exit; cameras; end of ride;
// payment; analytics.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/remote/MotorLevelData.h"
#include "minigames/motorbike/MiniGameManager.h"
#include "minigames/motorbike/MiniGameSettings.h"
#include "minigames/motorbike/MotorClaimPanel.h"
#include "minigames/motorbike/MotorLevel.h"
#include "minigames/motorbike/MotorLevelItem.h"
#include "minigames/motorbike/MotorPizzaProducer.h"
#include "minigames/motorbike/PizzaProducerPopup.h"
#include "minigames/motorbike/PlayerVehicleController.h"
#include "minigames/motorbike/StorageEventType.h"

namespace Game::Scripts {

class MotorMiniGameManager : public MiniGameManager, public ZorvStudio::ArcadeIdleSystem::IMotorMiniGame {
public:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;
    using MotorLevelData = ZorvStudio::RemoteConfigs::MotorLevelData;
    using ResourceItem = ZorvStudio::ArcadeIdleSystem::ResourceItem;

    static constexpr int kPickupTweenId = 20;
    static constexpr int kCrashTweenId = 21;
    static constexpr float kClaimAfterBlink = 1.6f;  // the claim panel shows this long after the blink starts
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.14f;

    // A loaded level: a copy of the remote record with the scene level it plays on.
    struct LoadedLevel {
        MotorLevelData data;
        engine::Ref<MotorLevel> motorLevel;
    };

    std::shared_ptr<MiniGameSettings> item;
    engine::Ref<MotorClaimPanel> claimPanel;
    engine::Ref<PlayerVehicleController> playerVehicleController;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> storage;
    engine::Ref<engine::Transform> jumpPoint;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone> snapZone;  // the ride zone
    engine::Ref<engine::VirtualCamera> rideCamera;
    engine::Ref<engine::VirtualCamera> crashCamera;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TextMeshProUGUI> requestText;
    engine::Ref<engine::GameObject> tempWall;
    engine::Ref<engine::GameObject> tutorialObject;
    engine::Ref<engine::GameObject> storageShowObject;
    engine::Ref<MotorPizzaProducer> motorPizzaProducer;
    engine::Ref<PizzaProducerPopup> popup;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone> pizzaSnapZone;  // opens the popup
    std::vector<engine::Ref<engine::GameObject>> readyObjects;
    std::vector<engine::Ref<engine::GameObject>> unreadyObjects;
    std::vector<engine::Ref<MotorLevelItem>> baseLevelItems;
    std::vector<engine::Ref<MotorLevel>> motorLevels;  // index i: the level of key i + 1

    MotorLevelData currentLevelData;  // blank until a level is chosen

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;

    // ---- the mode (IMotorMiniGame)
    void SetMiniGame(bool state, bool getNextLevel) override;
    void GetNextLevel() override;
    void OnPizzaScaleTweenCompleted() override;
    int GetTotalPoint() const override;
    engine::Event<>* onClaimHidedWithDelay() override;

    // ---- scene wiring
    void OnZoneComplete() { SetMiniGame(true, false); }
    void OnCloseButtonClicked();
    void InAirItemAdd(ResourceItem* pizza);
    void OnStorageItemAdd(ResourceItem* pizza);
    void OnEndReached(int money, int diamond, int pizza);

    // ---- readings
    int GetRequiredAmount() const { return currentLevelData.requiredAmount; }
    int GetTargetAmount(bool getCompleted) const { return getCompleted ? _completedItemAmount : _storageItemAmount; }
    std::pair<int, engine::Transform*> GetActiveData() const {
        return {currentLevelData.requiredAmount - _storageItemAmount, jumpPoint.Get()};
    }
    bool IsInGame() const { return _isInGame; }
    float GetFillAmount() const;
    int GetLevelRewardPizzaAmount() const { return currentLevelData.rewardPizzaAmount; }
    int currentIndex() const { return _currentIndex; }
    bool isReady() const { return _isReady; }
    bool isClosed() const { return _isClosed; }
    int claimCount() const { return _claimCount; }
    CostType currentMiniGameCostType() const { return _currentMiniGameCostType; }
    StorageEventType storageEventType() const { return _storageEventType; }
    const std::vector<int>& loadedKeys() const { return _keys; }
    MotorLevel* currentLevel() const { return _currentLevel.Get(); }
    engine::Transform* tempTransform() const { return _tempTransform.Get(); }

    // ---- payment at the mini producer
    void OpenPopup();
    // Throws std::invalid_argument naming "ct" outside 0..9; only Rewarded and Ticket act.
    void OnButtonClicked(CostType ct);
    void CallReward(bool getFree);
    void GetRewardForFree() { CallReward(true); }
    // True while more steps are needed.
    bool OnCurrencySuccess(CostType costType, bool isFullySuccess);
    void OnPaymentCompleted(CostType costType);
    void SetPizzaProducerPopupValues(bool useTween, bool isCompleted);
    void OnPizzaExit();
    void OnDropCompleted();
    void SetProducerFree();
    void AddZoneCompleteListeners(float duration);

private:
    // Loading and order.
    void LoadLevels();
    void ChooseStartingLevel();
    void ChooseLevel();
    bool IsRandomPhase() const;
    int NextKey();
    int DrawFromBag();
    const LoadedLevel* Loaded(int key) const;

    // Feeding and ready.
    void CheckReady(bool useCompleted);
    void SetReady(bool state);
    void RefreshRequestText();
    void SetRideZone(bool enabled);

    // Entry and exit.
    engine::Routine EnterExitRoutine(bool state, float delay, bool getNextLevel);
    engine::Routine EndRoutine();
    void OnFirstTouch();
    PlayerBrain* Brain() const { return _brain.Get(); }
    float BlinkDuration() const { return item ? item->screenBlinkDuration : 0.4f; }

    // Cameras.
    void SetCameras(bool state);
    void SetDefaultCameras();
    void OnPlayerCrashed();
    void OnPlayerGoBack();
    void OnPlayerRecovered() { SetDefaultCameras(); }
    void SetEndCamera();

    // Payment.
    engine::Routine HidePopupAfter(float delay);
    engine::Routine ActivateProducerAfter(float delay);
    void Listen(bool on);
    void ListenToProducerZone(bool on);
    void OnHaveNoCurrency();
    void OnStorageExit();

    // Analytics.
    void SendEvent(std::optional<Managers::EventOutcome> outcome) const;
    void SendProducerEvent(CostType costType, std::optional<Managers::EventOutcome> outcome) const;

    std::map<int, LoadedLevel> _levels;
    std::vector<int> _keys;  // loaded keys in table order
    std::vector<int> randomKeys;
    std::vector<int> availableLevelKeys;
    int _dictionaryCount = 0;
    int _currentMoney = 0;
    int _currentDiamond = 0;
    int _currentPizza = 0;
    int _storageItemAmount = 0;
    int _completedItemAmount = 0;
    int _currentIndex = 0;
    int _currentPoint = 0;
    bool _isReady = false;
    bool _readyAnnounced = false;  // the ready event of the current level went out
    bool _isFirstTouchActivated = false;
    StorageEventType _storageEventType = StorageEventType::Pass;
    bool _isInGame = false;
    bool _isClosed = false;  // no level table: closed until the next start
    int _claimCount = 0;
    CostType _currentMiniGameCostType = CostType::Other;
    engine::Ref<MotorLevel> _currentLevel;
    engine::Ref<engine::Transform> _tempTransform;
    engine::Ref<engine::Transform> _playerFollower;
    engine::Ref<PlayerBrain> _brain;
    bool _canGetRewardForFree = false;
    bool _disableZoneWaitEvents = false;
    bool _listening = false;
    bool _listeningToZone = false;
    mutable bool _loggedNoRewardAmount = false;
    engine::Ref<TapController> _listenedTap;
    engine::Ref<PlayerVehicleController> _listenedVehicle;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> _listenedStorage;
    engine::Ref<engine::Button> _listenedPopupClose;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone> _listenedZone;
};

}  // namespace Game::Scripts

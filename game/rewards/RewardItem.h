#pragma once
// The base of every world offer. After its show delay it grows in at the free reward point nearest
// the player, runs its one-time camera show, fades when ignored (re-opening near the player when it
// faded off screen), and is claimed on its wait zone, by popup or directly, for an advertisement,
// tickets or nothing. What the reward does is the subclass's OnRewardComplete.
//
// Sections: scene fields; public operations; virtual hooks; claim; camera show; fade; timers.
//
// One grant per opening: after a claim the offer takes no other until it opens again. An
// advertisement's answer holds a weak handle, so one for a destroyed or inactive offer, or one
// that comes twice, only restores the time scale.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "framework/ui/IWorldOffer.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/TimerData.h"
#include "framework/ui/TimerUI.h"
#include "game/carrying/zones/WaitZone.h"
#include "game/rewards/CreativeRewardGroup.h"
#include "game/rewards/ICreativeOffer.h"
#include "game/rewards/RewardClaimType.h"
#include "game/rewards/RewardPoint.h"
#include "game/rewards/RewardTriggerUI.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/remote/RewardType.h"
#include "game/state/wallet/IdleEvents.h"

namespace Game::Scripts {

class OnBoarding;
class PlayerBrain;
class PlayerRefs;

namespace Managers {
class ComplexItem;
class GameManager;
}  // namespace Managers

class RewardItem : public engine::MonoBehaviour, public ZorvStudio::IWorldOffer, public ICreativeOffer {
public:
    using RoomType = Managers::RoomType;
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;
    using RewardType = ZorvStudio::RemoteConfigs::RewardType;
    using EventOutcome = Managers::EventOutcome;

    static constexpr int FadeCheckFreq = 10;

    // ---- scene fields
    RoomType roomType = RoomType::Factory;
    std::vector<RoomType> jumpRoomTypes;  // empty: the offer never moves
    RewardType rewardType = RewardType::None;
    RewardClaimType rewardClaimType = RewardClaimType::Popup;
    float noPopupZoneStartDuration = 2.0f;
    bool getRewardForFree = false;
    std::vector<engine::Ref<engine::GameObject>> nonFreeObjects;
    std::string itemId;  // empty: no claim events
    std::string popupTitle;
    std::string popupDescription;
    float toggleDuration = 0.7f;
    float cameraChangeDuration = 0.75f;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::WaitZone> waitZone;
    engine::Ref<ZorvStudio::Popup> popup;
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Ref<engine::GameObject>> trails;
    engine::Ref<engine::Transform> childTransform;  // the model that grows, swings and bobs
    engine::Ref<engine::VirtualCamera> itemCam;
    engine::Ref<RewardTriggerUI> rewardTriggerUI;
    engine::Ref<engine::Transform> cameraTarget;
    std::vector<engine::Ref<engine::Image>> relatedImages;
    engine::Ref<ZorvStudio::TimerUI> timerUI;
    float showDuration = 1.25f;  // replaced at start by the remote value plus showIncrease
    float showIncrease = 0.0f;
    bool disableCamera = false;
    bool useCustomerJump = false;
    bool hasTimerEffect = false;  // the reward runs (or the subclass blocks it): no show countdown
    bool useCustomShowEvent = false;
    bool disableFade = false;
    bool useCustomAnimation = false;
    float rotateAmount = -90.0f;
    float rotateAmountOnSpawn = 0.0f;
    float moveAmountY = 0.5f;
    int showDelay = 50;
    engine::Ref<RewardPoint> rewardPoint;  // may be preset; kept after the offer closes

    // ---- state
    CostType currentCostType = CostType::Rewarded;
    bool isReady = false;
    bool canCameraShow = true;
    bool setFadeTimer = false;
    bool isFadedBySmartSystem = false;
    float fadeTimer = 0.0f;
    int fadeDuration = 30;
    int ticketAmount = 1;
    int level = 1;  // 2 and more are appended to the analytics id
    std::map<GameAreaLevel, ZorvStudio::TimerData> rewardTimeDatas;

    bool isOpen() const { return _isOpen; }
    bool CanStartCountdown() const;
    float showTimer() const { return _timer; }
    bool hasPlayer() const { return _hasPlayer; }
    bool isPopupOpen() const { return _isPopupOpen; }
    const std::string& cameraShowKey() const { return _cameraShowKey; }
    bool isCameraShowing() const { return _cameraShowRunning; }
    // Granted in this opening: no other claim until the next one.
    bool isClaimed() const { return _isClaimed; }

    // ---- lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- public operations
    // The claim: bound to the popup's rewarded button, and to the full wait zone without popup.
    void CallReward();
    // The ticket button.
    void OnTicketClicked();
    // Opens (true) or closes the offer; the current state again does nothing.
    virtual void SetActivity(bool state, bool hasTween, bool useCustomCamera);
    // The free button.
    virtual void GetRewardForFree();
    virtual void OnTutorialFinished();
    virtual void SetTimerActivity(bool /*state*/) {}
    // Removes the offer until the level loads again.
    virtual void DisableItem();
    void SetCustomDuration(const CreativeRewardGroup& group);
    void GetCreativeData(bool isFree, RewardClaimType claimType, float duration, const std::string& text) override;
    void DisableCameraShowing() { disableCamera = true; }
    // Opens within the next frames, when the show timer may count.
    void IncreaseShowTimer();
    void SetHasPlayer(bool state) { _hasPlayer = state; }
    void ResetPlayerZoneWait();
    void SaveCameraShowedKey();
    void SendShowEvent();
    void SendSkipEvent() override;
    void DisableImages();
    int TicketAmount() const { return ticketAmount; }
    void LogShowDelay() {}
    // The room and id the events carry.
    RoomType OfferRoom() const;
    std::string OfferId() const;

protected:
    // ---- virtual hooks
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    virtual void CheckShowTimer();
    virtual void CheckFadeTimer();
    virtual void SetFadeTimerText();
    virtual void Init();
    virtual void GetFadeTimerSetter();
    virtual void GetRemoteConfigs();
    virtual void SetKeys();
    virtual void SpawnAnimation();
    virtual void IdleAnimation();
    virtual void DeSpawnAnimation(bool hasTween);
    // The model finished shrinking.
    virtual void OnDeSpawned() {}
    // True skips the camera show.
    virtual bool CameraShowReturnState() const;
    // False keeps the offer where it stands when it opens.
    virtual bool JumpsOnOpen() const { return true; }
    virtual void ChangeCamera();
    virtual void ChangeCameraToItem();
    virtual void JumpClosestPoint();
    virtual void SetActiveStuff();
    virtual void SetInactiveStuff() {}
    // The subclass grants here; the base only clears the smart-fade mark.
    virtual void OnRewardComplete();
    virtual void OnZoneComplete();
    virtual void UpdateButtonValues();
    virtual void OnZoneExit();
    virtual void OnZoneEnter();
    virtual void CheckLevel() {}
    virtual void SetVariablesByLevel(int /*i*/) {}
    virtual void OnCriticalEventRaised();
    virtual void OnAreaLevelChanged() {}
    virtual void SetRelatedLastPosition(ZorvStudio::TimerData& data);
    virtual engine::Vector3 GetRelatedLastPosition() const;
    virtual void OnTimerDataFound(const ZorvStudio::TimerData& data);
    virtual void OnTimerDataNotFound();
    virtual void OnFetchComplete() {}

    // ---- for subclasses
    void HidePopup(bool isAnimated);
    void ShowPopup();
    void ShowRewardItemForOnce();
    void ShowZoneCamera(engine::Transform* follow, float value);
    void ShowPlayerCamera();
    void SetPopupTimer(const std::string& text);
    void SetTimerElementActivity(bool state, ZorvStudio::TimerElement* timerElement);
    void SaveAndSetTimerValues(ZorvStudio::TimerElement*) {}
    void TrySetShowDelay(int value);
    void InitTimerDictionary();
    // The running badge record goes under the area just left; the new area's record restarts it.
    void FetchTimerData();
    void SetDebugVariable() {}
    void SendPassEvent();
    bool IsVisible() const;
    // For an offer that stays open after its claim: it takes the next claim again.
    void ReArmClaim() { _isClaimed = false; }

    PlayerRefs* playerRefs() const;
    PlayerBrain* playerBrain() const;
    Managers::GameManager* gameManager() const;

    engine::Ref<engine::VirtualCamera> _playerCam;
    engine::Ref<PlayerBrain> _playerBrain;
    engine::Ref<engine::CameraBrain> _mainBrain;
    engine::Ref<PlayerRefs> _playerRefs;
    bool _isTutorialFinished = true;
    bool _useCustomShowDelay = false;

private:
    void AttachStartListeners();
    void DetachStartListeners();
    void AttachPanelListeners();
    void DetachPanelListeners();
    void CheckShowState();
    void OnFaded();
    void AddAvailablePoint();
    void ResetChildTransform();
    void ChangeScale(bool state, bool hasTween, float scale);
    void SetCanvas(bool state);
    // The claim's reward: once per opening.
    void Grant();
    bool CanClaim(const char* how) const;
    void OnAdAnswer(bool earned);
    void SendOfferEvent(CostType cost, std::optional<EventOutcome> outcome);
    void SendPointEvent(std::optional<EventOutcome> outcome);
    void SendClaimEvent();
    void SendFreeEvent();
    engine::Routine RetryCameraShow();
    engine::Routine ReturnCameraAfterShow();
    Managers::ComplexItem* MainComplexItem() const;

    bool _isOpen = true;
    bool _isPopupOpen = false;
    bool _hasPlayer = false;
    bool _complexItemBlock = false;
    bool _isClaimed = false;
    bool _isAdPending = false;
    bool _cameraShowRunning = false;
    bool _started = false;
    float _timer = 0.0f;
    float _fadeCheckpoint = 0.0f;
    float _fadeTemp = 0.0f;
    int _opening = 0;  // counts openings, so a late answer knows its own
    std::string _cameraShowKey;
    engine::Vector3 _startPos;
    engine::Coroutine _retryRoutine;
    engine::Coroutine _returnRoutine;

    // What the listeners were attached to, so they are detached from the same objects.
    engine::Ref<ZorvStudio::PopupManager> _panelSource;
    engine::Ref<Managers::ComplexItem> _mainComplex;
    std::vector<engine::Ref<Managers::ComplexItem>> _otherComplexes;
    engine::Ref<Managers::GameManager> _areaSource;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleEvents> _walletEvents;
    engine::Ref<engine::Button> _ticketButton;
    engine::Ref<OnBoarding> _tutorialSource;
    bool _noPopupClaim = false;
};

}  // namespace Game::Scripts

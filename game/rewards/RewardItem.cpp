/*
 * Runs one offer standing in the world: it waits out a delay, opens, may show itself once by
 * camera, and closes again when its time runs out or the player cannot see it. Update drives both
 * timers, and opening and closing go through SetActivity. A claim comes from the wait zone, the
 * ticket button or a direct free call; CanClaim gates them all and Grant hands over the reward.
 * Wallet, ticket button, tutorial and zone listeners last from Start to destruction, while panel,
 * activity and area listeners follow enabling and disabling.
 */
#include "game/rewards/RewardItem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/ButtonChanger.h"
#include "framework/ui/TimerElement.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/RewardPointCalls.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/shop/IapController.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

constexpr const char* kUnlockType = "offer";

// Null while no level is loaded, so each caller tests it.
Managers::Level* CurrentLevel() {
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    return levels ? levels->CurrentLevel() : nullptr;
}

const ZorvStudio::RemoteConfigs::RemoteConfig& Configs() {
    return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
}

}  // namespace

// ---- lifecycle

void RewardItem::OnEnable() { SubscribeEvents(); }

// The listeners made by AttachStartListeners stay attached here, so a disabled offer still hears
// the tutorial end and wallet changes; OnDestroy removes them.
void RewardItem::OnDisable() {
    UnsubscribeEvents();
    // A show cut short gives the player back the camera and the controls at once.
    if (_cameraShowRunning) ShowPlayerCamera();
}

void RewardItem::OnDestroy() {
    DetachStartListeners();
    if (_cameraShowRunning) ShowPlayerCamera();
}

void RewardItem::Start() {
    Init();
    _started = true;
    // Listeners that found nothing while the level was still coming in are attached now.
    SubscribeEvents();
    // Decided once, at Start, so the claim type and start duration from GetCreativeData must have
    // arrived by then to take effect here.
    if (Configs().isRewardPopupDisabled || rewardClaimType == RewardClaimType::OnZoneComplete) {
        if (waitZone) {
            // Remembered so that DetachStartListeners also removes CallReward from the zone.
            _noPopupClaim = true;
            waitZone->onZoneWaitComplete.Attach(this, &RewardItem::CallReward);
            waitZone->actionStartDuration = noPopupZoneStartDuration;
        }
    }
}

// The show state is read first, so both timers work with this frame's block and not the last
// one's.
void RewardItem::Update() {
    // The map enters through the gate's ads switch alone, with no activity event: read the gate.
    CheckShowState();
    CheckShowTimer();
    CheckFadeTimer();
}

// The order matters: SetKeys builds the key that the camera flag is loaded with, and
// GetFadeTimerSetter sets the switch that SetFadeObject is given.
void RewardItem::Init() {
    AttachStartListeners();
    SetKeys();
    GetRemoteConfigs();
    // Added on top of the value GetRemoteConfigs has just assigned: 3 from configuration and an
    // increase of 1 give 4. Calling GetRemoteConfigs again would drop the increase.
    showDuration += showIncrease;
    // Nothing saved means the show has not run yet, hence the default of true.
    canCameraShow = engine::SaveSystem::Store().Load<bool>(_cameraShowKey, true);
    Managers::Level* level = CurrentLevel();
    _playerRefs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (PlayerRefs* refs = _playerRefs.Get()) {
        _playerCam = refs->playerCamera;
        _playerBrain = refs->playerBrain;
        _mainBrain = refs->mainBrain;
    } else {
        engine::Log::Warning(engine::StrCat("RewardItem ", gameObject()->name(),
                                            ": the current level has no player references; the camera show and the "
                                            "points near the player need them."));
    }
    if (Managers::PersistManager* persist = Managers::PersistManager::Instance())
        _isTutorialFinished = persist->isTutorialDone();
    if (ZorvStudio::Popup* p = popup.Get()) {
        p->SetTitleAndDescription(popupTitle, popupDescription);
        p->SetRewardItem(this);
    }
    GetFadeTimerSetter();
    if (RewardTriggerUI* ui = rewardTriggerUI.Get()) ui->SetFadeObject(!disableFade && setFadeTimer);
    // The item camera takes over the onboarding camera's offset, rotation and size, so a show
    // moves to the offer without changing the view's angle or zoom.
    if (engine::VirtualCamera* cam = itemCam.Get()) {
        if (OnBoarding* onBoarding = OnBoarding::Existing()) {
            engine::Quaternion rotation;
            float size = 0.0f;
            cam->followOffset = onBoarding->GetCurrentCameraValues(rotation, size);
            cam->transform()->SetRotation(rotation);
            cam->lens.orthographicSize = size;
        }
    }
    // The resting position, taken before the first animation moves the child; ResetChildTransform
    // returns to it.
    if (engine::Transform* child = childTransform.Get()) _startPos = child->localPosition();
}

void RewardItem::GetFadeTimerSetter() { setFadeTimer = Configs().useRewardedFadeCountdown; }

void RewardItem::GetRemoteConfigs() {
    const auto& configs = Configs();
    showDuration = configs.rwCameraShowDuration;
    const auto* cost = configs.rewardedTicketCosts.Find(rewardType);
    // A reward type with no cost entry, or an entry without an amount, costs 1 ticket. A
    // configured 0 is kept, and UpdateButtonValues then hides the ticket button.
    ticketAmount = cost && cost->amount ? *cost->amount : 1;
    UpdateButtonValues();
}

// The room's number indexes the array, so the array must follow the enum's numbering; a number
// outside it falls back to Factory. Room 1 with the id "speed" gives "Cafe_speed_camera_show".
// Offers with the same room and id share one key, and so one camera show.
void RewardItem::SetKeys() {
    static constexpr const char* kRoomNames[] = {"Factory", "Cafe", "DFactory", "DCafe"};
    const int room = static_cast<int>(roomType);
    const char* name = room >= 0 && room < 4 ? kRoomNames[room] : "Factory";
    _cameraShowKey = engine::StrCat(name, "_", itemId, "_camera_show");
}

// ---- listeners

void RewardItem::AttachStartListeners() {
    // Detaching first keeps a second call from attaching each handler twice. Every source except
    // the zone is remembered in a field, so the later detach reaches the object that was attached
    // to, even if the popup or wallet points elsewhere by then.
    DetachStartListeners();
    if (auto* wallet = IdleInventory::Existing()) {
        ZorvStudio::ArcadeIdleSystem::IdleEvents* events = wallet->events.Get();
        if (!events) events = wallet->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleEvents>();
        if (events) {
            events->onMoneyChange.Attach(this, &RewardItem::UpdateButtonValues);
            _walletEvents = events;
        }
    }
    if (ZorvStudio::Popup* p = popup.Get())
        if (ZorvStudio::ButtonChanger* changer = p->ticketButtonChanger.Get())
            if (engine::Button* button = changer->button.Get()) {
                button->onClick.Attach(this, &RewardItem::OnTicketClicked);
                _ticketButton = button;
            }
    // The onboarding's end restarts the show timer from nothing.
    if (OnBoarding* onBoarding = OnBoarding::Existing()) {
        onBoarding->onTutorialFinished().Attach(this, &RewardItem::OnTutorialFinished);
        _tutorialSource = onBoarding;
    }
    if (auto* zone = waitZone.Get()) {
        zone->onZoneEnter.Attach(this, &RewardItem::OnZoneEnter);
        zone->onZoneExit.Attach(this, &RewardItem::OnZoneExit);
        zone->onZoneWaitComplete.Attach(this, &RewardItem::OnZoneComplete);
    }
}

void RewardItem::DetachStartListeners() {
    if (auto* events = _walletEvents.Get()) events->onMoneyChange.Detach(this, &RewardItem::UpdateButtonValues);
    _walletEvents = nullptr;
    if (engine::Button* button = _ticketButton.Get()) button->onClick.Detach(this, &RewardItem::OnTicketClicked);
    _ticketButton = nullptr;
    if (OnBoarding* onBoarding = _tutorialSource.Get())
        onBoarding->onTutorialFinished().Detach(this, &RewardItem::OnTutorialFinished);
    _tutorialSource = nullptr;
    if (auto* zone = waitZone.Get()) {
        zone->onZoneEnter.Detach(this, &RewardItem::OnZoneEnter);
        zone->onZoneExit.Detach(this, &RewardItem::OnZoneExit);
        zone->onZoneWaitComplete.Detach(this, &RewardItem::OnZoneComplete);
        if (_noPopupClaim) zone->onZoneWaitComplete.Detach(this, &RewardItem::CallReward);
    }
}

Managers::ComplexItem* RewardItem::MainComplexItem() const {
    Managers::Level* level = CurrentLevel();
    return level ? level->complexItem.Get() : nullptr;
}

// These events close an open popup when something else takes the screen. The complexes are copied
// into _otherComplexes because the current level may have changed by the time they are detached.
void RewardItem::AttachPanelListeners() {
    DetachPanelListeners();
    if (auto* panels = ZorvStudio::PopupManager::Existing()) {
        panels->onCriticalPanelOpened.Attach(this, &RewardItem::OnCriticalEventRaised);
        panels->onOtherPanelOpened.Attach(this, &RewardItem::OnCriticalEventRaised);
        _panelSource = panels;
    }
    if (Managers::ComplexItem* main = MainComplexItem()) {
        for (const auto& other : main->otherComplexItems)
            if (Managers::ComplexItem* item = other.Get()) {
                item->onEnter.Attach(this, &RewardItem::OnCriticalEventRaised);
                _otherComplexes.emplace_back(item);
            }
    }
}

void RewardItem::DetachPanelListeners() {
    if (auto* panels = _panelSource.Get()) {
        panels->onCriticalPanelOpened.Detach(this, &RewardItem::OnCriticalEventRaised);
        panels->onOtherPanelOpened.Detach(this, &RewardItem::OnCriticalEventRaised);
    }
    _panelSource = nullptr;
    for (const auto& other : _otherComplexes)
        if (Managers::ComplexItem* item = other.Get()) item->onEnter.Detach(this, &RewardItem::OnCriticalEventRaised);
    _otherComplexes.clear();
}

// Runs from both OnEnable and Start, so it starts by detaching; otherwise the handlers would be
// attached twice. A source that is not there yet is left out until the next call.
void RewardItem::SubscribeEvents() {
    UnsubscribeEvents();
    AttachPanelListeners();
    if (Managers::ComplexItem* main = MainComplexItem()) {
        main->onActivityChanged.Attach(this, &RewardItem::CheckShowState);
        // Must be set before CheckShowState, which reads this field and would otherwise report no
        // block.
        _mainComplex = main;
        CheckShowState();
    }
    if (auto* game = Managers::GameManager::Existing()) {
        game->onAreaLevelChanged.Attach(this, &RewardItem::OnAreaLevelChanged);
        _areaSource = game;
    }
}

void RewardItem::UnsubscribeEvents() {
    DetachPanelListeners();
    if (auto* main = _mainComplex.Get()) main->onActivityChanged.Detach(this, &RewardItem::CheckShowState);
    _mainComplex = nullptr;
    if (auto* game = _areaSource.Get()) game->onAreaLevelChanged.Detach(this, &RewardItem::OnAreaLevelChanged);
    _areaSource = nullptr;
}

// Without a main complex nothing blocks the offer.
void RewardItem::CheckShowState() {
    Managers::ComplexItem* main = _mainComplex.Get();
    _complexItemBlock = main && main->IsAnyComplexItemEnabled();
}

// Time counted before the tutorial's end is dropped, so the offer appears a full showDelay after
// it.
void RewardItem::OnTutorialFinished() {
    _timer = 0.0f;
    _isTutorialFinished = true;
}

// ---- show timer, opening and closing

bool RewardItem::CanStartCountdown() const {
    // A false answer pauses the countdown without clearing it: _timer keeps its value and goes on
    // once the block is lifted.
    return _isTutorialFinished && !_isOpen && !hasTimerEffect && !_complexItemBlock;
}

void RewardItem::CheckShowTimer() {
    if (!CanStartCountdown()) return;
    _timer += engine::Time::deltaTime();
    if (_timer > static_cast<float>(showDelay)) SetActivity(true, true, false);
}

// Leaves a tenth of a second to wait: a delay of 30 sets the timer to 29.9. The offer still opens
// through CheckShowTimer, so a block or an unfinished tutorial holds it back.
void RewardItem::IncreaseShowTimer() { _timer = static_cast<float>(showDelay) - 0.1f; }

void RewardItem::SetActivity(bool state, bool hasTween, bool useCustomCamera) {
    // Asking for the state it already has does nothing, so a repeated close neither replays the
    // animation nor returns the point twice.
    if (state == _isOpen) return;
    if (auto* zone = waitZone.Get()) {
        zone->ResetFill();
        engine::Collider* trigger = zone->trigger.Get();
        if (!trigger) trigger = zone->GetComponent<engine::Collider>();
        // The zone can be entered only while the offer is open. The collider on the zone itself
        // stands in when no trigger is set.
        if (trigger) trigger->SetEnabled(state);
    }
    // Cleared on opening and on closing, so a caller that wants a shorter wait must set the timer
    // after this call, as CheckFadeTimer does.
    _timer = 0.0f;
    if (state) {
        if (auto* zone = waitZone.Get()) {
            zone->SetCurrentLock(false);
            zone->SetCharacterExit();
        }
        SpawnAnimation();
        if (particle) particle->Play();
        if (!useCustomCamera) ShowRewardItemForOnce();
        _isOpen = true;
        // Each opening gets its own number, which lets an advertisement's answer be matched to the
        // opening it was asked for.
        ++_opening;
        _isClaimed = false;
        if (JumpsOnOpen()) JumpClosestPoint();
        // Comes after the jump, because the show event reports the room and index of the point the
        // offer now stands on.
        SetActiveStuff();
        ResetChildTransform();
        return;
    }
    _isOpen = false;
    // Cleared here without waiting for a zone exit; left true, it would hold the fade timer of the
    // next opening.
    _hasPlayer = false;
    if (particle) particle->Stop();
    DeSpawnAnimation(hasTween);
    AddAvailablePoint();
    SetInactiveStuff();
}

void RewardItem::AddAvailablePoint() {
    if (RewardPoint* point = rewardPoint.Get()) ReturnRewardPoint(point, useCustomerJump);
}

// With no point to take, the offer stays where it stands, and OfferRoom falls back to the offer's
// own room.
void RewardItem::JumpClosestPoint() {
    RewardPoint* point = TakeRewardPoint(jumpRoomTypes, useCustomerJump);
    rewardPoint = point;
    if (point) transform()->SetPosition(point->transform()->position());
}

// The idle loop moves the child in y alone, so only y is put back; a custom animation may move it
// anywhere and gets the whole position back. IdleAnimation measures from the current y: stopped at
// 1.3 with a rest of 1, the next loop would start 0.3 too high, and the offer would climb with
// each opening.
void RewardItem::ResetChildTransform() {
    engine::Transform* child = childTransform.Get();
    if (!child) return;
    if (useCustomAnimation) {
        child->SetLocalPosition(_startPos);
        return;
    }
    engine::Vector3 p = child->localPosition();
    p.y = _startPos.y;
    child->SetLocalPosition(p);
}

void RewardItem::SetActiveStuff() {
    if (!useCustomShowEvent) SendShowEvent();
}

void RewardItem::DisableItem() { gameObject()->SetActive(false); }

// Marks the delay as fixed, so a later TrySetShowDelay no longer changes it.
void RewardItem::SetCustomDuration(const CreativeRewardGroup& group) {
    showDelay = group.showDelay;
    _useCustomShowDelay = true;
}

void RewardItem::TrySetShowDelay(int value) {
    if (!_useCustomShowDelay) showDelay = value;
}

// The claim settings are stored either way; the popup is stripped and relabelled for a free offer
// only. The claim type and duration are read by Start and the zone handlers, not applied here.
void RewardItem::GetCreativeData(bool isFree, RewardClaimType claimType, float duration, const std::string& text) {
    getRewardForFree = isFree;
    rewardClaimType = claimType;
    noPopupZoneStartDuration = duration;
    if (!isFree) return;
    for (const auto& object : nonFreeObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
    ZorvStudio::Popup* p = popup.Get();
    if (!p) return;
    // Parked under an inactive object, so the popup's own switches never show them again.
    engine::GameObject* parking = engine::GameObject::Create("NonFreeObjects", p->transform());
    parking->SetActive(false);
    for (const auto& object : p->relatedObjects)
        if (engine::GameObject* go = object.Get()) go->transform()->SetParent(parking->transform());
    // The label is searched among inactive children too, since the popup is normally hidden at
    // this point.
    if (engine::Button* button = p->rewardButton.Get())
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true))
            label->SetText(text);
}

void RewardItem::DisableImages() {
    for (const auto& image : relatedImages)
        if (engine::Image* i = image.Get()) i->SetEnabled(false);
}

void RewardItem::ResetPlayerZoneWait() {
    PlayerRefs* refs = _playerRefs.Get();
    if (Character* character = refs ? refs->playerCharacter.Get() : nullptr) character->ResetZoneWait();
}

// ---- tweens

void RewardItem::SetCanvas(bool state) {
    if (RewardTriggerUI* ui = rewardTriggerUI.Get()) ui->SetCanvas(state);
}

// The canvas switches once the scale is reached, or at once without a tween. The offer may be
// destroyed while the tween runs, so the callback tests its reference first.
void RewardItem::ChangeScale(bool state, bool hasTween, float scale) {
    engine::Transform* child = childTransform.Get();
    if (!child) return;
    if (!hasTween) {
        child->SetLocalScale(engine::Vector3::one * scale);
        SetCanvas(state);
        return;
    }
    engine::Ref<RewardItem> self(this);
    engine::DOScale(*child, scale, toggleDuration).SetEase(engine::Ease::OutBack).OnComplete([self, state] {
        if (self) self->SetCanvas(state);
    });
}

void RewardItem::SpawnAnimation() {
    for (const auto& trail : trails)
        if (engine::GameObject* go = trail.Get()) go->SetActive(false);
    engine::Transform* child = childTransform.Get();
    SetCanvas(true);
    if (RewardTriggerUI* ui = rewardTriggerUI.Get())
        engine::DOScale(*ui->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    if (!child) return;
    // Stops what still runs on the child, such as the endless idle loop or a closing that has not
    // ended, before its scale and rotation are set afresh.
    engine::Tweens::KillByTarget(child);
    child->SetLocalScale(engine::Vector3::zero);
    child->SetLocalEulerAngles({0.0f, rotateAmountOnSpawn, 0.0f});
    engine::Ref<RewardItem> self(this);
    // The idle loop has to wait for this completion: IdleAnimation kills the child's tweens, and
    // an earlier call would stop the growth halfway.
    engine::DOScale(*child, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        RewardItem* item = self.Get();
        if (!item) return;
        if (!item->useCustomAnimation) item->IdleAnimation();
        for (const auto& trail : item->trails)
            if (engine::GameObject* go = trail.Get()) go->SetActive(true);
    });
}

void RewardItem::IdleAnimation() {
    engine::Transform* child = childTransform.Get();
    if (!child) return;
    engine::Tweens::KillByTarget(child);
    // Both loops run without end and swing back and forth: from a y of 1 with a moveAmountY of
    // 0.5, the child moves between 1 and 1.5. They stop when a spawn, despawn or new idle call
    // kills them.
    engine::DOLocalRotate(*child, {0.0f, rotateAmount, 0.0f}, 2.2f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    engine::DOLocalMoveY(*child, child->localPosition().y + moveAmountY, 1.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

// hasTween shortens the trigger UI's shrinking alone, from 0.5 to 0.05 seconds; the child takes
// half a second either way. OnDeSpawned follows that tween, so it comes well after _isOpen has
// turned false.
void RewardItem::DeSpawnAnimation(bool hasTween) {
    if (RewardTriggerUI* ui = rewardTriggerUI.Get())
        engine::DOScale(*ui->transform(), 0.0f, hasTween ? 0.5f : 0.05f).SetEase(engine::Ease::InBack);
    engine::Transform* child = childTransform.Get();
    if (!child) return;
    engine::Tweens::KillByTarget(child);
    engine::Ref<RewardItem> self(this);
    engine::DOScale(*child, 0.0f, 0.5f).SetEase(engine::Ease::InBack).OnComplete([self] {
        RewardItem* item = self.Get();
        if (!item) return;
        item->SetCanvas(true);  // they stay at scale 0 until the next opening
        item->OnDeSpawned();
    });
}

// ---- camera show

bool RewardItem::CameraShowReturnState() const {
    // True means no camera show. The show needs an offer that moves between points, a point to
    // stand on, and that point in the area level being played.
    if (jumpRoomTypes.empty()) return true;
    RewardPoint* point = rewardPoint.Get();
    if (!point) return true;
    Managers::GameManager* game = Managers::GameManager::Existing();
    return !game || point->gameAreaLevel != game->currentAreaLevel;
}

void RewardItem::ShowRewardItemForOnce() {
    if (!canCameraShow || disableCamera || CameraShowReturnState()) return;
    OnBoarding* onBoarding = OnBoarding::Existing();
    if (onBoarding && onBoarding->IsAnyTutorialShowing()) {
        // While a tutorial is showing, the attempt is repeated each second; the test keeps a
        // single retry waiting however often this is called.
        if (!_retryRoutine.IsRunning()) _retryRoutine = StartCoroutine(RetryCameraShow());
        return;
    }
    // Raised for the length of the show and lowered by ShowPlayerCamera.
    if (onBoarding) onBoarding->isRewardTutorialShowing = true;
    if (PlayerBrain* brain = _playerBrain.Get()) brain->StopCharacter();
    ChangeCamera();
    // Saved as the show begins, so a show cut short counts as seen and does not come back.
    SaveCameraShowedKey();
}

engine::Routine RewardItem::RetryCameraShow() {
    co_await engine::WaitForSeconds(1.0f);
    // Cleared before the next attempt, which otherwise could find this routine still running and
    // start no new retry.
    _retryRoutine = {};
    ShowRewardItemForOnce();
}

void RewardItem::ChangeCamera() { ChangeCameraToItem(); }

void RewardItem::ChangeCameraToItem() {
    ShowZoneCamera(cameraTarget.Get(), 3.0f);
    // The routine that gives the camera back is started on an active object only; otherwise the
    // view returns at once, so the player is not left without controls.
    if (gameObject()->activeInHierarchy())
        _returnRoutine = StartCoroutine(ReturnCameraAfterShow());
    else
        ShowPlayerCamera();
}

engine::Routine RewardItem::ReturnCameraAfterShow() {
    co_await engine::WaitForSeconds(showDuration);
    _returnRoutine = {};
    ShowPlayerCamera();
}

void RewardItem::ShowZoneCamera(engine::Transform* follow, float /*value*/) {
    // Set before anything is switched, since OnDisable and OnDestroy use it to decide whether the
    // camera must be given back.
    _cameraShowRunning = true;
    if (PlayerBrain* brain = _playerBrain.Get()) brain->SetEnabled(false);
    if (engine::VirtualCamera* player = _playerCam.Get()) player->priority = -10;
    if (engine::VirtualCamera* cam = itemCam.Get()) {
        if (cameraTarget) cam->follow = cameraTarget;
        if (follow) cam->follow = follow;
        // The camera with the higher priority takes the view, so the pair is swapped: 10 for the
        // offer and -10 for the player. ShowPlayerCamera swaps them back.
        cam->priority = 10;
    }
    if (engine::CameraBrain* brain = _mainBrain.Get()) brain->defaultBlend.time = cameraChangeDuration;
}

void RewardItem::ShowPlayerCamera() {
    _cameraShowRunning = false;
    if (PlayerBrain* brain = _playerBrain.Get()) brain->SetEnabled(true);
    if (engine::VirtualCamera* cam = itemCam.Get()) cam->priority = -10;
    if (engine::VirtualCamera* player = _playerCam.Get()) player->priority = 10;
    if (OnBoarding* onBoarding = OnBoarding::Existing()) onBoarding->isRewardTutorialShowing = false;
}

void RewardItem::SaveCameraShowedKey() {
    // The field stops further shows in this session, and the saved value stops them in later ones.
    canCameraShow = false;
    engine::SaveSystem::Store().Save(_cameraShowKey, false);
}

// ---- fade

bool RewardItem::IsVisible() const {
    if (!_isOpen) return false;
    Managers::Level* level = CurrentLevel();
    auto* check = level ? dynamic_cast<RaycastController*>(level->raycastController.Get()) : nullptr;
    // Without the visibility check the offer counts as seen, so it never jumps off screen.
    return !check || check->IsPointVisible(*transform());
}

// fadeTimer counts this opening, _fadeCheckpoint the time since the last sight check, and
// _fadeTemp the checked time, which carries over when the offer closes for being out of sight.
// With a duration of 60 and a check every 10, an offer never seen closes and returns five times;
// at the sixth check _fadeTemp is 50, at least 60 - 10 - 1, and it closes as an ordinary fade with
// the full delay ahead.
void RewardItem::CheckFadeTimer() {
    if (!_isOpen) {
        fadeTimer = 0.0f;
        return;
    }
    // A player in the zone or a blocking complex pauses the fade; the time already counted is
    // kept.
    if (_hasPlayer || _complexItemBlock) return;
    const float dt = engine::Time::deltaTime();
    fadeTimer += dt;
    _fadeCheckpoint += dt;
    if (setFadeTimer) SetFadeTimerText();
    if (fadeTimer > static_cast<float>(fadeDuration)) {
        isFadedBySmartSystem = false;
        OnFaded();
        _fadeCheckpoint = 0.0f;
        _fadeTemp = 0.0f;
        return;
    }
    if (_fadeCheckpoint <= static_cast<float>(FadeCheckFreq)) return;
    if (_fadeTemp >= static_cast<float>(fadeDuration - FadeCheckFreq - 1)) {
        _fadeCheckpoint = 0.0f;
        _fadeTemp = 0.0f;
        isFadedBySmartSystem = false;
        OnFaded();
        return;
    }
    _fadeCheckpoint = 0.0f;
    if (!IsVisible()) {
        isFadedBySmartSystem = true;
        OnFaded();
        // Back toggleDuration + 0.5 s later, at the point then nearest the player.
        _timer = static_cast<float>(showDelay) - toggleDuration - 0.5f;
    }
    _fadeTemp += static_cast<float>(FadeCheckFreq);
}

// The Pass is sent while the offer still holds its point, whose room the event reports; closing
// then returns the point.
void RewardItem::OnFaded() {
    SendPassEvent();
    SetActivity(false, true, false);
}

void RewardItem::SetFadeTimerText() {
    // The cast drops the fraction, so 59.9 seconds left reads 59 and the last second reads 0.
    if (RewardTriggerUI* ui = rewardTriggerUI.Get())
        ui->SetFadeText(std::to_string(static_cast<int>(static_cast<float>(fadeDuration) - fadeTimer)));
}

// ---- claim

void RewardItem::OnZoneEnter() { _hasPlayer = true; }

// Also used when another panel closes the popup. With _hasPlayer cleared, the fade timer goes on
// counting.
void RewardItem::OnZoneExit() {
    if (ZorvStudio::Popup* p = popup.Get()) p->HideRewardAnimated();
    _isPopupOpen = false;
    _hasPlayer = false;
}

void RewardItem::OnZoneComplete() {
    // The zone fills again on each visit; a claimed offer has nothing more to give in this opening.
    if (!_isOpen || _isClaimed) return;
    // An offer claimed at once by the zone gets its reward from CallReward, attached in Start, and
    // has no popup to show.
    if (rewardClaimType != RewardClaimType::Popup) return;
    ShowPopup();
    // Must follow ShowPopup: the update returns early while the popup's content is inactive.
    UpdateButtonValues();
}

void RewardItem::ShowPopup() {
    // The popup's own opening is not another panel opening.
    DetachPanelListeners();
    if (ZorvStudio::Popup* p = popup.Get()) p->ShowReward();
    _isPopupOpen = true;
    // A disabled offer does not get the listeners back, since OnDisable has already run and would
    // not remove them.
    if (isActiveAndEnabled()) AttachPanelListeners();
}

// A claim hides the popup without the Skip the popup's reward hides send.
void RewardItem::HidePopup(bool isAnimated) {
    // Cleared before the popup hides, so a panel event raised meanwhile does not run OnZoneExit as
    // well.
    _isPopupOpen = false;
    if (ZorvStudio::Popup* p = popup.Get()) p->Hide(isAnimated, true);
}

void RewardItem::OnCriticalEventRaised() {
    if (_isPopupOpen) OnZoneExit();
}

// A hidden popup is left alone; OnZoneComplete refreshes it after showing it. Image 0 means enough
// tickets and image 1 too few: 3 tickets against a cost of 2 give 0. A cost of 0 hides the button.
void RewardItem::UpdateButtonValues() {
    ZorvStudio::Popup* p = popup.Get();
    if (!p) return;
    engine::RectTransform* content = p->popupContent.Get();
    if (content && !content->gameObject()->activeInHierarchy()) return;
    ZorvStudio::ButtonChanger* changer = p->ticketButtonChanger.Get();
    if (!changer) return;
    changer->SetImageIndex(IdleInventory::TotalTicket() >= ticketAmount ? 0 : 1);
    changer->SetText(std::to_string(ticketAmount));
    engine::GameObject* button = changer->button ? changer->button->gameObject() : changer->gameObject();
    button->SetActive(ticketAmount != 0);
}

// The gate shared by each way of claiming: one grant per opening, and none while an advertisement
// is pending. A refusal is logged with its reason and changes nothing.
bool RewardItem::CanClaim(const char* how) const {
    if (_isOpen && !_isClaimed && !_isAdPending) return true;
    engine::Log::Info(engine::StrCat("RewardItem ", gameObject()->name(), ": ", how, " ignored: ",
                                     !_isOpen     ? "the offer is closed"
                                     : _isClaimed ? "already granted in this opening"
                                                  : "an advertisement is showing"));
    return false;
}

void RewardItem::Grant() {
    // Set before the reward is given, so a claim raised from within OnRewardComplete is already
    // refused.
    _isClaimed = true;
    isFadedBySmartSystem = false;
    OnRewardComplete();
}

void RewardItem::OnRewardComplete() { isFadedBySmartSystem = false; }

// A free offer is granted on the spot. Otherwise the popup hides, an advertisement is asked for,
// and the grant waits for its answer in OnAdAnswer. The cost type is set first because the events
// sent later report it.
void RewardItem::CallReward() {
    if (!CanClaim("the claim")) return;
    if (getRewardForFree) {
        currentCostType = CostType::Free;
        if (auto* feedback = Managers::FeedbackManager::Instance())
            feedback->GenerateHaptic(Managers::HapticType::Success);
        Grant();
        SendClaimEvent();
        HidePopup(true);
        return;
    }
    currentCostType = CostType::Rewarded;
    Managers::GameManager* game = Managers::GameManager::Instance();
    // Paired with OnAdEnded, which the callback calls first on each answer, before any test can
    // return.
    if (game) game->OnAdStarted();
    HidePopup(false);
    _isAdPending = true;
    engine::Ref<RewardItem> self(this);
    const int opening = _opening;
    // Held by shared pointer so that copies of the callback share one flag; a plain captured value
    // would let each copy answer once.
    auto answered = std::make_shared<bool>(false);
    auto callback = [self, opening, answered](bool earned) {
        // One answer counts; a doubled one, or one for an offer gone, only gives time back.
        if (auto* g = Managers::GameManager::Existing()) g->OnAdEnded();
        if (*answered) return;
        *answered = true;
        RewardItem* item = self.Get();
        if (!item) return;
        // Cleared before the checks below, since an answer for an older opening must still end the
        // pending state, or each later claim would be refused.
        item->_isAdPending = false;
        if (!item->isActiveAndEnabled() || item->_opening != opening) return;
        item->OnAdAnswer(earned);
    };
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning(
            engine::StrCat("RewardItem ", gameObject()->name(),
                           ": no advertisement manager is live; the claim is answered as not earned."));
        // Going through the callback ends the advertisement state and clears the pending flag,
        // just as a real refusal would.
        callback(false);
        return;
    }
    ads->DisplayRewardedAd(callback);
}

// An advertisement not earned leaves the offer open and unclaimed, so the player can try again
// until it fades.
void RewardItem::OnAdAnswer(bool earned) {
    if (!earned) {
        if (!itemId.empty()) SendSkipEvent();
        return;
    }
    // The opening's number changes on opening alone, so an offer that closed during the
    // advertisement still matches it and has to be caught here.
    if (!_isOpen || _isClaimed) return;
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
    Grant();
    SendClaimEvent();
    if (auto* game = Managers::GameManager::Existing()) game->OnAdWatched();
}

void RewardItem::OnTicketClicked() {
    if (!CanClaim("the ticket claim")) return;
    // With too few tickets nothing is spent or granted: the shop opens at its ticket part, and the
    // offer stays claimable.
    if (!IdleInventory::CanBuy(ticketAmount, CostType::Ticket)) {
        IAPShop* shop = nullptr;
        if (auto* registry = IapController::Existing()) shop = registry->IAPShop();
        if (!shop) {
            engine::Log::Warning(engine::StrCat("RewardItem ", gameObject()->name(),
                                                ": too few tickets and no shop to sell them; nothing was spent."));
            return;
        }
        // The shop opening is not another panel closing this popup: the player comes back to it.
        DetachPanelListeners();
        shop->OnOpen(ShopPart::Ticket, false);
        if (isActiveAndEnabled()) AttachPanelListeners();
        return;
    }
    IdleInventory::SpendCurrencyByType(ticketAmount, CurrencyType::Ticket);
    currentCostType = CostType::Ticket;
    Grant();
    HidePopup(false);
}

void RewardItem::GetRewardForFree() {
    if (!CanClaim("the free claim")) return;
    Grant();
    // This event names the Free cost itself, so currentCostType keeps its earlier value.
    SendFreeEvent();
    HidePopup(false);
}

// ---- analytics

RewardItem::RoomType RewardItem::OfferRoom() const {
    // An offer standing on a point is counted for that point's room, not for the room it was set
    // up with.
    RewardPoint* point = rewardPoint.Get();
    return point ? point->roomType : roomType;
}

// The level is added from 2 upwards: "speed" stays "speed" at level 1 and becomes "speed2" at
// level 2.
std::string RewardItem::OfferId() const { return level >= 2 ? itemId + std::to_string(level) : itemId; }

// A call without an outcome reports a claim; Show, Pass and Skip are passed as outcomes.
void RewardItem::SendOfferEvent(CostType cost, std::optional<EventOutcome> outcome) {
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(OfferRoom(), OfferId(), kUnlockType, cost, std::nullopt, outcome);
}

// A second event, about the place rather than the offer, for offers that move between points. The
// point with index 3 is reported as "rewarded_point_3".
void RewardItem::SendPointEvent(std::optional<EventOutcome> outcome) {
    RewardPoint* point = rewardPoint.Get();
    if (jumpRoomTypes.empty() || !point) return;
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(point->roomType, "rewarded_point_" + std::to_string(point->index), kUnlockType,
                             CostType::Other, std::nullopt, outcome);
}

void RewardItem::SendShowEvent() {
    SendOfferEvent(currentCostType, EventOutcome::Show);
    SendPointEvent(EventOutcome::Show);
}

void RewardItem::SendPassEvent() { SendOfferEvent(currentCostType, EventOutcome::Pass); }

void RewardItem::SendSkipEvent() { SendOfferEvent(currentCostType, EventOutcome::Skip); }

void RewardItem::SendClaimEvent() {
    if (itemId.empty()) return;
    SendOfferEvent(currentCostType, std::nullopt);
    SendPointEvent(std::nullopt);
}

void RewardItem::SendFreeEvent() { SendOfferEvent(CostType::Free, std::nullopt); }

// ---- popup and timers for subclasses

void RewardItem::SetPopupTimer(const std::string& text) {
    if (ZorvStudio::Popup* p = popup.Get()) p->SetTimer(text);
}

void RewardItem::SetTimerElementActivity(bool state, ZorvStudio::TimerElement* timerElement) {
    if (timerElement) timerElement->SetTimerActivity(state);
}

void RewardItem::InitTimerDictionary() {
    PlayerRefs* refs = _playerRefs.Get();
    if (!refs) return;
    // try_emplace adds an empty record for a new area level and leaves an existing one untouched,
    // so a repeated call loses no timer.
    for (const auto& area : refs->areaRefList)
        if (area) rewardTimeDatas.try_emplace(area->gameAreaLevel);
}

// Stores the badge's timer under the area level just left, then starts or hides the badge by the
// record of the level entered. Without a badge the stored record is a default one.
void RewardItem::FetchTimerData() {
    ZorvStudio::TimerData record;
    if (ZorvStudio::TimerUI* badge = timerUI.Get())
        if (ZorvStudio::TimerElement* element = badge->timerElement.Get()) record = element->GetTimerData();
    SetRelatedLastPosition(record);
    Managers::GameManager* game = Managers::GameManager::Existing();
    if (!game) return;
    auto previous = rewardTimeDatas.find(game->previousAreaLevel);
    // A known level is overwritten even by a stopped timer, which clears its old record; an
    // unknown level gets an entry only if the timer is running.
    if (previous != rewardTimeDatas.end())
        previous->second = record;
    else if (record.isEnabled)
        rewardTimeDatas.emplace(game->previousAreaLevel, record);
    // Looked up after the store, so if both levels are the same, the record just written is the
    // one found.
    auto current = rewardTimeDatas.find(game->currentAreaLevel);
    if (current != rewardTimeDatas.end() && current->second.isEnabled)
        OnTimerDataFound(current->second);
    else
        OnTimerDataNotFound();
    OnFetchComplete();
}

void RewardItem::SetRelatedLastPosition(ZorvStudio::TimerData& data) { data.position = GetRelatedLastPosition(); }

engine::Vector3 RewardItem::GetRelatedLastPosition() const { return transform()->position(); }

void RewardItem::OnTimerDataFound(const ZorvStudio::TimerData& data) {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(data.duration, true);
}

void RewardItem::OnTimerDataNotFound() {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->Hide();
}

PlayerRefs* RewardItem::playerRefs() const { return _playerRefs.Get(); }
PlayerBrain* RewardItem::playerBrain() const { return _playerBrain.Get(); }
Managers::GameManager* RewardItem::gameManager() const { return Managers::GameManager::Existing(); }

}  // namespace Game::Scripts

/*
 * Runs the motorbike mini game from feeding pizzas to the next level. Start loads the levels; fed
 * pizzas raise two counters until CheckReady opens the ride zone; SetMiniGame moves the player in
 * or out of the ride through EnterExitRoutine, which after a finished ride goes on to
 * GetNextLevel. Beside this, a popup takes advertisements or tickets to activate the pizza
 * producer. ChooseLevel sets _currentIndex, currentLevelData and _currentLevel together, and the
 * index 0 stands for no level.
 */
#include "minigames/motorbike/MotorMiniGameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/FadeScreen.h"
#include "game/buildings/EnvironmentChanger.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using Managers::EventOutcome;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::MaterialType;

namespace {

constexpr const char* kEmptyTable = "Motor mini game dictionary is empty, mini game is closed";

// Without a persist manager the count reads 0, which keeps the levels in their fixed order.
int PlayedCount() {
    auto* persist = Managers::PersistManager::Instance();
    return persist ? persist->motorMiniGamePlayedCount() : 0;
}

void Haptic(Managers::HapticType type) {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(type);
}

}  // namespace

// ---- loading and level order ----

void MotorMiniGameManager::Start() {
    _currentMiniGameCostType = CostType::Other;
    // The ride camera's first target is kept so that SetDefaultCameras can give it back.
    if (engine::VirtualCamera* ride = rideCamera.Get()) _playerFollower = ride->follow;
    if (auto* levels = Managers::LevelManager::Instance())
        if (Managers::Level* level = levels->CurrentLevel())
            if (auto* refs = dynamic_cast<PlayerRefs*>(level->playerRefs.Get())) _brain = refs->playerBrain;
    LoadLevels();
    // The crash camera follows this bare marker instead of the bike, so a shot is placed by moving
    // the marker.
    engine::GameObject* marker = engine::GameObject::Create("MotorCameraMarker");
    if (PlayerVehicleController* bike = playerVehicleController.Get())
        marker->transform()->SetPosition(bike->transform()->position());
    _tempTransform = marker->transform();
    if (engine::VirtualCamera* crash = crashCamera.Get()) crash->follow = _tempTransform;
    // Nothing is fed yet, so a level starts unready unless it requires 0 pizzas.
    CheckReady(false);
    if (PizzaProducerPopup* p = popup.Get()) p->Initialize(*this);
}

void MotorMiniGameManager::LoadLevels() {
    const auto& table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().motorMiniGameLevels;
    // An empty table closes the game: _isClosed turns down entries and keeps the ride zone off.
    // Start carries on after this return, so its later steps have to work without a level.
    if (table.empty()) {
        _isClosed = true;
        gameObject()->SetActive(false);
        if (engine::GameObject* wall = tempWall.Get()) wall->SetActive(true);
        engine::Log::Error(kEmptyTable);
        return;
    }
    if (MotorClaimPanel* panel = claimPanel.Get()) panel->Initialize(*this);
    // No more records are read than there are scene levels, and a skipped record still uses up its
    // turn. Keys count from 1: with three scene levels and the keys 1, 2 and 9, the first two take
    // motorLevels[0] and motorLevels[1], and 9 is skipped with a warning.
    const size_t take = std::min(table.size(), motorLevels.size());
    size_t seen = 0;
    for (const auto& [key, record] : table) {
        if (seen++ >= take) break;
        MotorLevel* level = key >= 1 && static_cast<size_t>(key) <= motorLevels.size()
                                ? motorLevels[static_cast<size_t>(key - 1)].Get()
                                : nullptr;
        if (!level) {
            engine::Log::Warning(
                engine::StrCat("MotorMiniGameManager: level key ", key, " has no scene level; it is not played."));
            continue;
        }
        _levels[key] = LoadedLevel{record, level};
        _keys.push_back(key);
    }
    // Only playable levels count here, and this number decides when the random phase begins.
    _dictionaryCount = static_cast<int>(_keys.size());
    for (int key : _keys)
        if (MotorLevel* level = _levels[key].motorLevel.Get()) level->InitializeLevel(*this);
    if (_keys.empty()) return;
    ChooseStartingLevel();
    for (const auto& ref : baseLevelItems)
        if (MotorLevelItem* base = ref.Get()) base->InitItem(*this);
    if (MotorLevel* level = _currentLevel.Get()) level->SetLevelActivity(true);
}

// The first pass plays the levels in order. With three loaded levels, played counts 0 to 2 belong
// to it and a count of 3 starts the random draws.
bool MotorMiniGameManager::IsRandomPhase() const { return PlayedCount() >= _dictionaryCount; }

void MotorMiniGameManager::ChooseStartingLevel() {
    // Picks up the ordered pass where the saved count left it: with keys 1 to 5 and two played, 3,
    // 4 and 5 remain and NextKey takes 3. The random phase does not read this list.
    if (!IsRandomPhase()) {
        const int played = PlayedCount();
        availableLevelKeys.clear();
        for (int key : _keys)
            if (key > played) availableLevelKeys.push_back(key);
    }
    ChooseLevel();
}

const MotorMiniGameManager::LoadedLevel* MotorMiniGameManager::Loaded(int key) const {
    auto it = _levels.find(key);
    return it == _levels.end() ? nullptr : &it->second;
}

int MotorMiniGameManager::NextKey() {
    if (IsRandomPhase()) return DrawFromBag();
    // front() needs an element, so a used-up list starts over from all keys. ChooseLevel has
    // already made sure that _keys is not empty.
    if (availableLevelKeys.empty()) availableLevelKeys = _keys;
    const int key = availableLevelKeys.front();
    availableLevelKeys.erase(availableLevelKeys.begin());
    return key;
}

// Draws each key at most once per filling, and a refill holds back the level just played so it
// does not come twice in a row. With keys 1, 2 and 3 and last 2, the bag becomes 1, 3; drawing 1
// leaves 3, and then 2 goes back in for later draws.
int MotorMiniGameManager::DrawFromBag() {
    const int last = _currentIndex;
    bool lastTakenOut = false;
    if (randomKeys.empty()) {
        for (int key : _keys)
            if (!_levels[key].data.isTutorial) randomKeys.push_back(key);
        // Without a non-tutorial level every level goes round.
        if (randomKeys.empty()) randomKeys = _keys;
        // At 0 no level has been played since loading, so there is nothing to hold back.
        if (last != 0) {
            const auto before = randomKeys.size();
            std::erase(randomKeys, last);
            // A tutorial level just played may not have been in the bag; the size tells, and only
            // a key really taken out is put back after the draw.
            lastTakenOut = randomKeys.size() != before;
        }
        // Nothing else to draw: the level just played comes again.
        if (randomKeys.empty()) {
            randomKeys.push_back(last);
            // The key is in the bag already; a flag left true would add it once more after the
            // draw.
            lastTakenOut = false;
        }
    }
    // The upper bound is exclusive, so the result can index the vector directly.
    const int index = engine::Random::Range(0, static_cast<int>(randomKeys.size()));
    const int key = randomKeys[static_cast<size_t>(index)];
    randomKeys.erase(randomKeys.begin() + index);
    if (lastTakenOut) randomKeys.push_back(last);
    return key;
}

// Starts a level from zero: counters and the ready announcement are cleared, the other scene
// levels go off, and the text, zone and producer follow the new record. Readiness is not decided
// here; Start and GetNextLevel call CheckReady(false) afterwards.
void MotorMiniGameManager::ChooseLevel() {
    if (_keys.empty()) return;
    _currentMiniGameCostType = CostType::Other;
    _storageItemAmount = 0;
    _completedItemAmount = 0;
    _readyAnnounced = false;
    if (auto* input = storage.Get()) {
        // SetReady does not write this flag, so without this line it would carry over from the
        // last level once enough pizzas had been fed.
        input->isDisabled3 = false;
        // Pizzas fed by hand wait hidden in the storage: the new level starts from an empty one.
        input->ClearStorageWithPool();
    }
    const int key = NextKey();
    const LoadedLevel* loaded = Loaded(key);
    // Has to be set before the Show event below, whose name is built from it.
    _currentIndex = key;
    currentLevelData = loaded ? loaded->data : MotorLevelData{};
    _currentLevel = loaded ? loaded->motorLevel.Get() : nullptr;
    _currentPoint = _currentLevel ? _currentLevel->pointAmount : 0;
    for (const auto& ref : motorLevels)
        if (MotorLevel* level = ref.Get(); level && level != _currentLevel.Get()) level->SetLevelActivity(false);
    if (MotorLevel* level = _currentLevel.Get()) level->SetLevelActivity(true);
    RefreshRequestText();
    // The zone stays shut until CheckReady has judged the new level.
    SetRideZone(false);
    SendEvent(EventOutcome::Show);
    SendProducerEvent(CostType::Rewarded, EventOutcome::Show);
    if (MotorPizzaProducer* producer = motorPizzaProducer.Get()) {
        producer->OnGetLevel();
        producer->SetActivity(MaterialType::Passive);
    }
}

void MotorMiniGameManager::GetNextLevel() {
    if (_keys.empty()) return;
    // The count rises before the choice because NextKey reads it: finishing the third of three
    // levels makes it 3, and the next level is already drawn at random.
    if (auto* persist = Managers::PersistManager::Instance()) {
        persist->SetMotorMiniGamePlayedCount(persist->motorMiniGamePlayedCount() + 1);
    }
    ChooseLevel();
    CheckReady(false);
}

// Sums over the scene levels, whether or not the remote table has a record for them.
int MotorMiniGameManager::GetTotalPoint() const {
    int sum = 0;
    for (const auto& ref : motorLevels)
        if (const MotorLevel* level = ref.Get()) sum += level->pointAmount;
    return sum;
}

// Null when there is no claim panel, so a caller has to check before attaching.
engine::Event<>* MotorMiniGameManager::onClaimHidedWithDelay() {
    MotorClaimPanel* panel = claimPanel.Get();
    return panel ? &panel->onClaimHidedWithDelay : nullptr;
}

// ---- listening ----

void MotorMiniGameManager::OnEnable() { Listen(true); }
void MotorMiniGameManager::OnDisable() { Listen(false); }

// Repeated calls with the same value do nothing, so no handler is attached twice. The targets are
// copied when attaching, so detaching reaches the same objects even if the fields point elsewhere
// by then.
void MotorMiniGameManager::Listen(bool on) {
    if (on == _listening) return;
    _listening = on;
    if (on) {
        _listenedTap = tapController;
        _listenedVehicle = playerVehicleController;
        _listenedStorage = storage;
        _listenedPopupClose = popup ? popup->closeButton : engine::Ref<engine::Button>();
        if (TapController* tap = _listenedTap.Get()) tap->onTouched.Attach(this, &MotorMiniGameManager::OnFirstTouch);
        if (PlayerVehicleController* bike = _listenedVehicle.Get()) {
            bike->onPlayerCrashed.Attach(this, &MotorMiniGameManager::OnPlayerCrashed);
            bike->onPlayerGoBack.Attach(this, &MotorMiniGameManager::OnPlayerGoBack);
            bike->onPlayerRecovered.Attach(this, &MotorMiniGameManager::OnPlayerRecovered);
        }
        if (auto* input = _listenedStorage.Get()) {
            input->onHaveNoCurrency.Attach(this, &MotorMiniGameManager::OnHaveNoCurrency);
            input->onExit.Attach(this, &MotorMiniGameManager::OnStorageExit);
        }
        if (engine::Button* close = _listenedPopupClose.Get())
            close->onClick.Attach(this, &MotorMiniGameManager::OnPizzaExit);
        // Once AddZoneCompleteListeners has taken over the zone, enabling this object again must
        // not bring the popup back to it.
        if (!_disableZoneWaitEvents) ListenToProducerZone(true);
        return;
    }
    if (TapController* tap = _listenedTap.Get()) tap->onTouched.Detach(this, &MotorMiniGameManager::OnFirstTouch);
    if (PlayerVehicleController* bike = _listenedVehicle.Get()) {
        bike->onPlayerCrashed.Detach(this, &MotorMiniGameManager::OnPlayerCrashed);
        bike->onPlayerGoBack.Detach(this, &MotorMiniGameManager::OnPlayerGoBack);
        bike->onPlayerRecovered.Detach(this, &MotorMiniGameManager::OnPlayerRecovered);
    }
    if (auto* input = _listenedStorage.Get()) {
        input->onHaveNoCurrency.Detach(this, &MotorMiniGameManager::OnHaveNoCurrency);
        input->onExit.Detach(this, &MotorMiniGameManager::OnStorageExit);
    }
    if (engine::Button* close = _listenedPopupClose.Get())
        close->onClick.Detach(this, &MotorMiniGameManager::OnPizzaExit);
    ListenToProducerZone(false);
}

// The zone has a flag of its own because AddZoneCompleteListeners drops these two handlers while
// the other listeners stay attached.
void MotorMiniGameManager::ListenToProducerZone(bool on) {
    if (on == _listeningToZone) return;
    _listeningToZone = on;
    if (on) {
        _listenedZone = pizzaSnapZone;
        if (auto* zone = _listenedZone.Get()) {
            zone->onZoneWaitComplete.Attach(this, &MotorMiniGameManager::OpenPopup);
            zone->onZoneExit.Attach(this, &MotorMiniGameManager::OnPizzaExit);
        }
        return;
    }
    if (auto* zone = _listenedZone.Get()) {
        zone->onZoneWaitComplete.Detach(this, &MotorMiniGameManager::OpenPopup);
        zone->onZoneExit.Detach(this, &MotorMiniGameManager::OnPizzaExit);
    }
    _listenedZone = nullptr;
}

void MotorMiniGameManager::OnHaveNoCurrency() {
    // The hint is about pizzas still needed, so a ready level does not show it.
    if (_isReady) return;
    if (engine::GameObject* hint = storageShowObject.Get()) hint->SetActive(true);
}

void MotorMiniGameManager::OnStorageExit() {
    if (engine::GameObject* hint = storageShowObject.Get()) hint->SetActive(false);
}

// ---- feeding and ready ----

void MotorMiniGameManager::InAirItemAdd(ResourceItem*) {
    // Counts a pizza while it is still on its way, so that the storage is disabled as soon as
    // enough have been sent: with three required, the third call sets both flags.
    ++_storageItemAmount;
    auto* input = storage.Get();
    if (!input) return;
    input->isDisabled = _storageItemAmount >= currentLevelData.requiredAmount;
    // isDisabled alone would not last: while the first pizzas finish, CheckReady(true) still sees
    // too few, and SetReady(false) clears it. This second flag holds until ChooseLevel.
    if (input->isDisabled) input->isDisabled3 = true;
}

void MotorMiniGameManager::OnStorageItemAdd(ResourceItem* pizza) {
    // The pizza only pulses here; it counts as completed in OnPizzaScaleTweenCompleted.
    if (pizza) pizza->PlayScaleUp(*this, kPulseScale, kPulseDuration);
}

// The cap keeps a late pulse from counting twice: with three required and three already completed,
// it gives min(4, 3) = 3.
void MotorMiniGameManager::OnPizzaScaleTweenCompleted() {
    // The end of a paid drop may have counted this pizza already.
    _completedItemAmount =
        std::min(_completedItemAmount + 1, std::max(_storageItemAmount, currentLevelData.requiredAmount));
    CheckReady(true);
}

// With false the pizzas sent so far decide, with true only those whose pulse has ended. The event
// type is kept for OnApplicationFocus: Pass when nothing was given, Skip when some was, None when
// the level is ready.
void MotorMiniGameManager::CheckReady(bool useCompleted) {
    const int amount = useCompleted ? _completedItemAmount : _storageItemAmount;
    if (amount < currentLevelData.requiredAmount) {
        SetReady(false);
        _storageEventType = amount == 0 ? StorageEventType::Pass : StorageEventType::Skip;
    } else {
        SetReady(true);
        _storageEventType = StorageEventType::None;
    }
}

void MotorMiniGameManager::SetReady(bool state) {
    for (const auto& o : readyObjects)
        if (engine::GameObject* go = o.Get()) go->SetActive(state);
    for (const auto& o : unreadyObjects)
        if (engine::GameObject* go = o.Get()) go->SetActive(!state);
    // Ready means no more pizzas are wanted, so the flag follows the state both ways.
    if (auto* input = storage.Get()) input->isDisabled = state;
    SetRideZone(state);
    RefreshRequestText();
    if (state) {
        // Once per level, when it turns ready, so a confirmation sends nothing more (a blank
        // record has no level to report).
        if (!_readyAnnounced && _currentIndex != 0) {
            _readyAnnounced = true;
            // Without an outcome, SendEvent reports the cost type in _currentMiniGameCostType
            // instead of Other.
            SendEvent(std::nullopt);
        }
        if (MotorPizzaProducer* producer = motorPizzaProducer.Get()) producer->SetActivity(MaterialType::Transparent);
    }
    _isReady = state;
}

// Shows what is still missing by completed pizzas, not by those on their way: five required and
// two completed reads 3.
void MotorMiniGameManager::RefreshRequestText() {
    if (engine::TextMeshProUGUI* text = requestText.Get())
        text->SetText(engine::StrCat(currentLevelData.requiredAmount - _completedItemAmount));
}

void MotorMiniGameManager::SetRideZone(bool enabled) {
    // A closed game keeps the zone off whatever the readiness says.
    if (auto* zone = snapZone.Get()) zone->gameObject()->SetActive(enabled && !_isClosed);
}

// ---- entry and exit ----

void MotorMiniGameManager::SetMiniGame(bool state, bool getNextLevel) {
    // A request for the state that already holds is dropped, so repeated triggers do not start a
    // second routine.
    if (_isClosed || state == _isInGame || !CanSet()) return;
    // The routine runs on this object, so nothing is started while it is inactive in the scene.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(EnterExitRoutine(state, BlinkDuration(), getNextLevel));
}

void MotorMiniGameManager::OnCloseButtonClicked() {
    // Only a ride that is open and not already changing can fail.
    if (_isClosed || !_isInGame || !CanSet()) return;
    // The false keeps the same level and leaves the played count as it is, so a ride given up can
    // be tried again.
    SetMiniGame(false, false);
    SendEvent(EventOutcome::Fail);
}

// Works in two halves around one wait. The first locks further changes and starts the blink and
// the music; the second swaps player, canvases and cameras after delay seconds, so the swap does
// not come before the blink.
engine::Routine MotorMiniGameManager::EnterExitRoutine(bool state, float delay, bool getNextLevel) {
    if (engine::Button* close = closeButton.Get()) close->SetInteractable(state);
    _currentMoney = _currentDiamond = _currentPizza = 0;
    // Held until the swap is finished. _isInGame changes already here, before the wait, so it
    // names the state being entered rather than the one still on screen.
    changeBlock = true;
    _isInGame = state;
    if (auto* fade = ZorvStudio::FadeScreen::Existing()) fade->Blink(delay, true);
    if (engine::GameObject* hint = storageShowObject.Get()) hint->SetActive(false);
    auto* input = Managers::InputManager::Instance();
    if (state) {
        OnEnter();
        SendEvent(EventOutcome::Click);
    } else {
        if (input) input->SetJoystickActive2(true);
        if (PlayerBrain* brain = Brain()) brain->SetMiniGameStatus(false);
    }
    if (auto* sound = Managers::SoundManager::Instance())
        sound->SetBackgroundMusic(state ? Managers::MusicType::MotorMiniGame : Managers::MusicType::Default, false,
                                  delay);

    co_await engine::WaitForSeconds(delay);

    if (PlayerBrain* brain = Brain()) brain->SetPlayerVisibility(!state);
    if (state) {
        if (input) input->SetJoystickActive2(false);
        if (PlayerBrain* brain = Brain()) brain->SetMiniGameStatus(true);
        if (engine::GameObject* hint = tutorialObject.Get()) hint->SetActive(true);
        if (MotorLevel* level = _currentLevel.Get()) level->OnMiniGameStarted();
    } else {
        OnExit();
        if (auto* environment = EnvironmentChanger::Existing()) environment->UpdateGround();
        if (PlayerBrain* brain = Brain()) brain->SetModel(brain->currentModel);
    }
    OnBoarding::SetCameraOrtho(!state);
    // False on entry arms OnFirstTouch for this ride; true on exit makes it ignore touches.
    _isFirstTouchActivated = !state;
    SetOpenCanvases(state);
    for (const auto& canvas : canvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    // Running pickup and crash tweens end before the reset, or they could still change items that
    // have just been put back.
    engine::Tweens::KillById(kPickupTweenId);
    engine::Tweens::KillById(kCrashTweenId);
    // On entry this comes after the level's OnMiniGameStarted; a reset leaves the customers'
    // animators enabled, so they keep playing.
    if (MotorLevel* level = _currentLevel.Get()) level->ResetLevel();
    for (const auto& ref : baseLevelItems)
        if (MotorLevelItem* base = ref.Get()) base->ResetItem();
    // The base items get their start call only after their reset above, while the level's items
    // had theirs before it.
    if (state) {
        for (const auto& ref : baseLevelItems)
            if (MotorLevelItem* base = ref.Get()) base->OnMiniGameStarted();
        // A finger already down at the entry is the first touch.
        if (TapController* tap = tapController.Get(); tap && tap->IsTouching() && !_isFirstTouchActivated) {
            if (engine::GameObject* hint = tutorialObject.Get()) hint->SetActive(false);
            _isFirstTouchActivated = true;
        }
    } else if (PlayerVehicleController* bike = playerVehicleController.Get()) {
        bike->OnClosed();
    }
    SetCameras(state);
    if (PlayerVehicleController* bike = playerVehicleController.Get()) bike->hasControl = state;
    changeBlock = false;
    // Comes last because ChooseLevel may switch off the level just ridden; by now that level is
    // reset and the cameras have been given up.
    if (!state && getNextLevel) GetNextLevel();
}

void MotorMiniGameManager::OnFirstTouch() {
    if (!_isInGame || _isFirstTouchActivated) return;
    _isFirstTouchActivated = true;
    if (engine::GameObject* hint = tutorialObject.Get()) hint->SetActive(false);
}

// ---- cameras ----

void MotorMiniGameManager::SetCameras(bool state) {
    // The camera with the higher priority shows. During a ride 2002 beats 2001, so the ride camera
    // leads, and the negative values on exit let other cameras win.
    engine::VirtualCamera* ride = rideCamera.Get();
    engine::VirtualCamera* crash = crashCamera.Get();
    if (ride) ride->priority = state ? 2002 : -1002;
    if (crash) crash->priority = state ? 2001 : -1003;
}

void MotorMiniGameManager::SetDefaultCameras() {
    // After an exit the negative priorities from SetCameras have to stay, so a late call outside a
    // ride changes nothing.
    if (!_isInGame) return;
    engine::VirtualCamera* ride = rideCamera.Get();
    engine::VirtualCamera* crash = crashCamera.Get();
    if (ride) {
        ride->follow = _playerFollower;
        ride->priority = 1003;
    }
    if (crash) crash->priority = 1002;
}

void MotorMiniGameManager::OnPlayerCrashed() {
    engine::VirtualCamera* ride = rideCamera.Get();
    engine::VirtualCamera* crash = crashCamera.Get();
    // The marker takes the followed position before the priorities swap, so the crash camera holds
    // the spot of the crash instead of chasing the bike.
    if (engine::Transform* marker = _tempTransform.Get(); marker && ride)
        if (engine::Transform* followed = ride->follow.Get()) marker->SetPosition(followed->position());
    if (crash) crash->priority = 1003;
    if (ride) ride->priority = 1002;
}

void MotorMiniGameManager::OnPlayerGoBack() {
    // The marker moves to the follower's present position first, so both cameras look at the same
    // place when the ride camera takes over again.
    if (engine::Transform* marker = _tempTransform.Get())
        if (engine::Transform* follower = _playerFollower.Get()) marker->SetPosition(follower->position());
    SetDefaultCameras();
}

void MotorMiniGameManager::SetEndCamera() {
    engine::VirtualCamera* ride = rideCamera.Get();
    engine::VirtualCamera* crash = crashCamera.Get();
    if (crash) {
        // One above whatever the ride camera has: 2002 gives 2003, and 1003 after a recovery gives
        // 1004. The end shot therefore beats the ride camera in either case.
        crash->priority = (ride ? ride->priority : 0) + 1;
        crash->follow = _tempTransform;
    }
    if (engine::Transform* marker = _tempTransform.Get())
        if (MotorLevel* level = _currentLevel.Get()) marker->SetPosition(level->GetEndPosition());
}

// ---- end of the ride ----

void MotorMiniGameManager::OnEndReached(int money, int diamond, int pizza) {
    if (MotorLevel* level = _currentLevel.Get()) level->OnEndReached();
    // A completed ride can no longer be closed by the button, which would report it as failed too.
    if (engine::Button* close = closeButton.Get()) close->SetInteractable(false);
    // The record scales each total: 12 notes with a multiplier of 3 give 36.
    _currentMoney = money * currentLevelData.moneyMultiplier;
    _currentDiamond = diamond * currentLevelData.diamondMultiplier;
    _currentPizza = pizza * currentLevelData.pizzaMultiplier;
    // Building points only during the first pass.
    if (PlayedCount() >= static_cast<int>(motorLevels.size())) _currentPoint = 0;
    if (MotorClaimPanel* panel = claimPanel.Get()) {
        // Pizzas and money reach the panel as one sum, while diamonds and building points stay
        // separate.
        panel->SetValues(_currentPizza + _currentMoney, _currentDiamond, _currentPoint);
        const float t = BlinkDuration() + kClaimAfterBlink;
        panel->SetPanelWithDelay(true, true, t);
        panel->SetEnableWithDelay(t);
    }
    SetEndCamera();
    StartCoroutine(EndRoutine());
    // Sent while _currentIndex still names the level just ridden; GetNextLevel changes it at the
    // end of the exit.
    SendEvent(EventOutcome::Complete);
}

engine::Routine MotorMiniGameManager::EndRoutine() {
    // Without an item asset the pause is 1.35 seconds. The exit then asks for the next level,
    // unlike the close button.
    co_await engine::WaitForSeconds(item ? item->endReachDelay : 1.35f);
    StartCoroutine(EnterExitRoutine(false, BlinkDuration(), true));
}

// ---- payment ----

float MotorMiniGameManager::GetFillAmount() const {
    const int needed = currentLevelData.rewardPizzaAmount;
    // Guards the division below: one of four advertisements gives 0.25, but a need of 0 has no
    // share to show. The error is logged once per manager, not each time the popup refreshes.
    if (needed <= 0) {
        if (!_loggedNoRewardAmount) {
            _loggedNoRewardAmount = true;
            engine::Log::Error(engine::StrCat("MotorMiniGameManager: level ", _currentIndex,
                                              " needs no advertisements (reward_pizza_amount ", needed,
                                              "); its progress reads 0."));
        }
        return 0.0f;
    }
    return static_cast<float>(_claimCount) / static_cast<float>(needed);
}

void MotorMiniGameManager::OpenPopup() {
    // With a single advertisement there is no partial progress to keep. With more, the count
    // stays, so progress survives closing and reopening the popup.
    if (currentLevelData.rewardPizzaAmount == 1) _claimCount = 0;
    PizzaProducerPopup* p = popup.Get();
    if (!p) return;
    p->SetReady(false);
    // The values are set without a tween before the popup shows, so it does not open on old
    // numbers.
    SetPizzaProducerPopupValues(false, false);
    p->Show();
}

void MotorMiniGameManager::OnButtonClicked(CostType ct) {
    const int value = static_cast<int>(ct);
    // Values outside 0 to 9 throw. Inside that range, types other than Rewarded and Ticket do
    // nothing.
    if (value < 0 || value > 9) throw std::invalid_argument("ct: not a cost type");
    if (ct == CostType::Rewarded) {
        CallReward(_canGetRewardForFree);
        return;
    }
    if (ct != CostType::Ticket) return;
    const int price = currentLevelData.ticketPizzaAmount;
    // The wallet may have changed since the popup opened: pay only what can be paid now.
    if (!IdleInventory::CanBuy(price, CostType::Ticket)) {
        if (PizzaProducerPopup* p = popup.Get()) p->SetValues(currentLevelData.rewardPizzaAmount, price);
        return;
    }
    IdleInventory::SpendCurrencyByCostType(price, CostType::Ticket);
    // Tickets pay the whole price at once, so the claim count jumps to its goal instead of rising
    // by one.
    OnCurrencySuccess(CostType::Ticket, true);
}

void MotorMiniGameManager::CallReward(bool getFree) {
    // A free claim counts like one watched advertisement, so a level that needs several still
    // needs several claims.
    if (getFree) {
        Haptic(Managers::HapticType::Success);
        OnCurrencySuccess(CostType::Free, false);
        return;
    }
    // Time stands still from here on. The path without an ads manager and the callback both tell
    // the game manager that the advertisement has ended.
    engine::Time::SetTimeScale(0.0f);
    auto* ads = Managers::AdsManager::Instance();
    if (!ads) {
        if (auto* game = Managers::GameManager::Instance()) game->OnAdEnded();
        return;
    }
    // The advertisement may outlast this object, so the callback holds a Ref and tests it.
    // OnAdEnded runs before that test and thus does not depend on the manager or on an earned
    // reward.
    engine::Ref<MotorMiniGameManager> self(this);
    ads->DisplayRewardedAd([self](bool earned) {
        auto* game = Managers::GameManager::Instance();
        if (game) game->OnAdEnded();
        MotorMiniGameManager* manager = self.Get();
        if (!earned || !manager) return;
        if (game) game->onAdWatch.Raise();
        Haptic(Managers::HapticType::Success);
        manager->OnCurrencySuccess(CostType::Rewarded, false);
    });
}

// Returns true while more payments are needed. With three needed, the first claim goes from 0 to 1
// and returns true; the third reaches 3, completes the payment and returns false.
bool MotorMiniGameManager::OnCurrencySuccess(CostType costType, bool isFullySuccess) {
    SendProducerEvent(costType, std::nullopt);
    const int needed = currentLevelData.rewardPizzaAmount;
    if (isFullySuccess) {
        _claimCount = needed;
    } else {
        ++_claimCount;
        if (_claimCount < needed) {
            SetPizzaProducerPopupValues(true, false);
            return true;
        }
    }
    OnPaymentCompleted(costType);
    return false;
}

void MotorMiniGameManager::OnPaymentCompleted(CostType costType) {
    SetPizzaProducerPopupValues(true, true);
    PizzaProducerPopup* p = popup.Get();
    // The payment buttons are locked at once, since the popup stays up for a while before it
    // hides.
    if (p)
        if (PizzaCurrencyGroupController* row = p->currencyGroupController.Get()) row->SetAllInteractable(false);
    const float delay = p ? p->popupTweenDelay : 0.0f;
    // Both waits start now. With a tween delay of 0.5 and a hide duration of 0.25, the popup hides
    // at 0.5 seconds and the producer turns active at 0.75, when the hiding time is over.
    StartCoroutine(HidePopupAfter(delay));
    StartCoroutine(ActivateProducerAfter(delay + (p ? p->hideDuration : 0.0f)));
    // Kept for the ready event, which reports how the level was paid for, until ChooseLevel sets
    // it back to Other.
    _currentMiniGameCostType = costType;
    // Cleared only after the popup values were set above, because their text and fill are worked
    // out from this count.
    _claimCount = 0;
}

engine::Routine MotorMiniGameManager::HidePopupAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (PizzaProducerPopup* p = popup.Get()) p->Hide();
}

engine::Routine MotorMiniGameManager::ActivateProducerAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (MotorPizzaProducer* producer = motorPizzaProducer.Get()) producer->SetActivity(MaterialType::Active);
}

void MotorMiniGameManager::SetPizzaProducerPopupValues(bool useTween, bool isCompleted) {
    PizzaProducerPopup* p = popup.Get();
    if (!p) return;
    // The text is built now and copied into the tween's callback: after a full payment _claimCount
    // is back at 0 before the tween ends, and reading it then would show 0 of the goal.
    const std::string progress = engine::StrCat(_claimCount, "/", currentLevelData.rewardPizzaAmount);
    engine::Image* fill = p->fillImage.Get();
    if (useTween) {
        // Without a fill image there is no tween to wait for, so the text and the ready state
        // change at once.
        if (!fill) {
            if (engine::TextMeshProUGUI* text = p->timerText.Get()) text->SetText(progress);
            if (isCompleted) p->SetReady(true);
            return;
        }
        // An earlier tween on the same bar is stopped first, so two of them do not pull the fill
        // to different values.
        engine::Tweens::KillByTarget(fill);
        engine::Ref<PizzaProducerPopup> target(p);
        engine::DOFillAmount(*fill, GetFillAmount(), p->popupTweenDelay - 0.1f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([target, progress, isCompleted] {
                PizzaProducerPopup* shown = target.Get();
                if (!shown) return;
                if (engine::TextMeshProUGUI* text = shown->timerText.Get()) text->SetText(progress);
                if (isCompleted) shown->SetReady(true);
            });
        return;
    }
    if (fill) fill->SetFillAmount(GetFillAmount());
    p->SetValues(currentLevelData.rewardPizzaAmount, currentLevelData.ticketPizzaAmount);
    if (engine::TextMeshProUGUI* text = p->timerText.Get()) text->SetText(progress);
}

// Serves both the close button and leaving the zone. The Skip event depends on the popup being
// open, so walking out of the zone without one reports nothing.
void MotorMiniGameManager::OnPizzaExit() {
    PizzaProducerPopup* p = popup.Get();
    if (!p) return;
    if (p->isShowing()) SendProducerEvent(CostType::Rewarded, EventOutcome::Skip);
    p->Hide();
}

void MotorMiniGameManager::OnDropCompleted() {
    if (auto* input = storage.Get()) {
        input->isDisabled2 = false;
        input->ClearStorageWithPool();
    }
    // Every dropped pizza has landed, though the last pulses may still run: they count as landed
    // now, so the level does not read one short and turn unready again as those pulses end.
    _completedItemAmount = std::max(_completedItemAmount, _storageItemAmount);
    // Ready is set outright rather than through CheckReady, so a finished drop counts as enough
    // without comparing amounts. It comes after the count is raised, because SetReady refreshes
    // the request text from it.
    SetReady(true);
    RefreshRequestText();
}

void MotorMiniGameManager::SetProducerFree() {
    // From here on a Rewarded click takes the free branch of CallReward, and the popup's related
    // objects are hidden with it.
    _canGetRewardForFree = true;
    if (PizzaProducerPopup* p = popup.Get())
        for (const auto& o : p->relatedObjects)
            if (engine::GameObject* go = o.Get()) go->SetActive(false);
}

void MotorMiniGameManager::AddZoneCompleteListeners(float duration) {
    // The flag is set before detaching, so a later OnEnable leaves the zone to the handler
    // attached below, which claims directly instead of opening the popup.
    _disableZoneWaitEvents = true;
    ListenToProducerZone(false);
    if (auto* zone = pizzaSnapZone.Get()) {
        zone->onZoneWaitComplete.Attach(this, &MotorMiniGameManager::GetRewardForFree);
        zone->actionStartDuration = duration;
    }
    if (PizzaProducerPopup* p = popup.Get()) {
        // With both times at 0.01 the producer turns active about 0.02 seconds after the payment
        // is completed.
        p->popupTweenDelay = 0.01f;
        p->hideDuration = 0.01f;
    }
}

// ---- analytics ----

void MotorMiniGameManager::OnApplicationFocus(bool focus) {
    // Without a chosen level there is no index to report. Otherwise gaining focus sends Show
    // again, and losing it sends how far the feeding had come, or nothing once the level is ready.
    if (_currentIndex == 0) return;
    if (focus) {
        SendEvent(EventOutcome::Show);
        return;
    }
    if (_storageEventType == StorageEventType::Pass)
        SendEvent(EventOutcome::Pass);
    else if (_storageEventType == StorageEventType::Skip)
        SendEvent(EventOutcome::Skip);
}

// The cost type matters only without an outcome; events with one are sent as Other. Level 3 is
// reported as moto_minigame_3.
void MotorMiniGameManager::SendEvent(std::optional<EventOutcome> outcome) const {
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!analytics) return;
    analytics->SendEvent(Managers::RoomType::Factory, engine::StrCat("moto_minigame_", _currentIndex), "offer",
                         outcome ? CostType::Other : _currentMiniGameCostType, std::nullopt, outcome);
}

// The producer's events carry a fixed name without the level index, and here the caller's cost
// type is sent with or without an outcome.
void MotorMiniGameManager::SendProducerEvent(CostType costType, std::optional<EventOutcome> outcome) const {
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!analytics) return;
    analytics->SendEvent(Managers::RoomType::Factory, "mini_producer", "offer", costType, std::nullopt, outcome);
}

}  // namespace Game::Scripts

/*
 * Takes a building from locked through available and unlocked to its upgrades, and keeps its saved
 * record, pay zones, visible objects and following buildings in step. Init must come before work
 * on the record: it loads the save, applies the remote table and then sets up zones and objects.
 * An unlock passes through UnlockBuilding to OnUnlockedRoutine, which marks the record, tells the
 * listeners and saves; a callback handed to the zones then swaps the objects and makes the next
 * buildings available. Meanwhile Update alternates the offer of an untouched zone.
 */
#include "game/buildings/Building.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/AbManager.h"
#include "game/buildings/BuildingDataLoader.h"
#include "game/buildings/BuildingInterfaces.h"
#include "game/buildings/BuildingSeams.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/IRaycastController.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;
using Managers::ManagerSeams;

namespace {

// Null when there is no manager or no current level, so callers have to check.
Managers::Level* LevelOf() {
    auto* manager = Managers::LevelManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}

PlayerRefs* PlayerRefsOf() {
    Managers::Level* level = LevelOf();
    return level ? Managers::LinkedAs<PlayerRefs>(level->playerRefs, "Level.playerRefs") : nullptr;
}

IOnboardingGuide* OnBoarding() { return BuildingSeams::Guide(); }

// Everything but Rewarded maps to Currency, so a zone whose cost type is Both opens with the
// currency offer and ExamineZone alternates it later.
ZoneType ZoneTypeOf(CostType type) { return type == CostType::Rewarded ? ZoneType::Rewarded : ZoneType::Currency; }

}  // namespace

// ---- Set-up and saving

void Building::Init() {
    if (_isInitialized) return;
    _isInitialized = true;  // first: a calling-back listener or a cycle of next buildings stops here
    if (auto* id = GetComponent<ZorvStudio::UniqueIdComponent>()) {
        _dataKey = id->uniqueId;
    } else {
        // The building still runs, but its key stays empty, so SaveData returns early and progress
        // is not kept.
        engine::Log::Error(
            engine::StrCat("Building ", gameObject()->name(), " needs a UniqueIdComponent for its save key."));
    }
    _opener = GetComponent<BaseOpener>();
    if (!buildingItem) {
        engine::Log::Error(
            engine::StrCat("Building ", gameObject()->name(), " has no building item; it stays as it is."));
        // The initialized flag is already set, so a later Init does not try again. persistData
        // stays null, on which SaveData, UnlockBuilding and CheckChange return.
        return;
    }
    if (engine::SpriteRenderer* sr = spriteRenderer.Get(); sr && !buildingItem->icon.empty())
        sr->sprite = engine::Sprite(buildingItem->icon);

    // The save comes first and the remote table is applied on top; the zone types and timers below
    // are taken from the result.
    LoadData();
    LoadRemoteConfig();

    ZoneType buyType = ZoneTypeOf(record().cost.costType);
    if (DropZone* zone = dropZone.Get()) zone->SetBuildingData(persistData, buyType);
    auto next = record().NextUpgrade();
    ZoneType upgradeType = next ? ZoneTypeOf(next->cost.costType) : ZoneType::Currency;
    if (DropZone* zone = upgradeZone.Get()) zone->SetBuildingData(persistData, upgradeType);

    // The running side of the timers: the type now on offer and the time it has been shown, from
    // 0. The limits it is compared with are kept in _zoneTimerGroupData.
    _zoneTimerGroup.zoneGroup = {buyType, 0.0f, 0.0f};
    _zoneTimerGroup.upgradeGroup = {upgradeType, 0.0f, 0.0f};
    // The item's own durations serve as limits unless remote ones are in use.
    if (!_useZoneRemoteData) {
        const ZoneTimerGroup& def = buildingItem->timerGroup;
        _zoneTimerGroupData.zoneGroup.currencyDuration = def.zoneGroup.currencyDuration;
        _zoneTimerGroupData.zoneGroup.rewardDuration = def.zoneGroup.rewardDuration;
        _zoneTimerGroupData.upgradeGroup.currencyDuration = def.upgradeGroup.currencyDuration;
        _zoneTimerGroupData.upgradeGroup.rewardDuration = def.upgradeGroup.rewardDuration;
    }
    _upgradeCheckDisabled = !next;

    UpdateObjects(true);
    UpdateZones(true, {});
    if (record().unlocked) {
        onPersistUnlocked.Raise();
        AddPoints();
    }
    LinkNextBuildings();
    // Restores the chain after a load: if the game stopped after this unlock was saved but before
    // the next building was made available, that step is made up for here.
    if (record().unlocked) {
        for (const auto& ref : nextBuildings) {
            Building* nb = ref.Get();
            if (!nb) continue;
            nb->Init();
            if (!nb->record().available) nb->MakeAvailable(true);
        }
    }
    for (const auto& ref : nextBuildings)
        if (Building* nb = ref.Get()) nb->CheckLocked(true);

    // Kept for SnapPlayer and IsPlayerVisible; until it is set, the first does nothing and the
    // second answers false.
    if (PlayerRefs* refs = PlayerRefsOf()) _brain = refs->playerBrain;
    if (DropZone* zone = dropZone.Get()) zone->SetVariantLock(false);
    if (auto* locked = lockedZone.Get()) locked->Init();
    CheckTransparentItem();
    CheckTempObjects(true);
}

void Building::SaveData() {
    if (_dataKey.empty() || !persistData) return;
    engine::SaveSystem::Store().Save(_dataKey, record(), IdleFiles::Buildings());
}

void Building::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    const std::string file = IdleFiles::Buildings();
    if (!_dataKey.empty() && store.KeyExists(_dataKey, file)) {
        persistData = std::make_shared<Record>(store.Load<Record>(_dataKey, file, Record{}));
        persistData->SetIdleItem(buildingItem);
        // Currency and price come from the item, not from the save, so a changed catalogue reaches
        // old saves. A saved payment of 80 towards 100 is then measured against a price since
        // lowered to 50, which is why the overpaid check follows these lines.
        persistData->cost.currency = buildingItem->cost.currency;
        persistData->cost.amount = buildingItem->cost.amount;
        isAvailable = persistData->available;
        isUnlocked = persistData->unlocked;
        if (BuildingDataLoader::IsOverPaid(record())) {
            // Set directly on the record, so this path raises no onUnlocked and sends no analytics
            // event; Init raises onPersistUnlocked later.
            record().unlocked = isUnlocked = true;
            SaveData();
        }
        BuildingDataLoader::RebuildLevels(record(), *buildingItem);
    } else {
        // No save under this key: the record starts from the flags set on the component.
        persistData = std::make_shared<Record>(isAvailable, isUnlocked, buildingItem);
    }
    if (record().unlocked) IdleInventory::UpdateUnlockedBuildings(this);
    _currentState = record().unlocked ? State::Idle : State::UnderConstruction;
}

void Building::LoadRemoteConfig() {
    if (!buildingItem || !persistData) return;
    const auto* table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().buildings.Find(buildingItem->id);
    if (!table) return;
    BuildingDataLoader::RemoteResult result;
    try {
        // If this throws, result keeps its initial values, but the flags below are still copied
        // from the record, so they match whatever the call had changed by then.
        result = BuildingDataLoader::ApplyRemoteTable(record(), *buildingItem, *table, _zoneTimerGroupData,
                                                      _useZoneRemoteData);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::StrCat("Remote table of building ", buildingItem->id, " stopped: ", e.what()));
    }
    if (result.overPaid) SaveData();
    if (result.applied && record().unlocked) _currentState = State::Idle;
    isUnlocked = record().unlocked;
    isAvailable = record().available;
    if (result.newlyUnlocked) IdleInventory::UpdateUnlockedBuildings(this);
}

void Building::InitZoneTimerDurations(float zoneCurrency, float zoneReward, float upgradeCurrency,
                                      float upgradeReward) {
    if (_useZoneRemoteData) return;
    _zoneTimerGroupData.zoneGroup.currencyDuration = zoneCurrency;
    _zoneTimerGroupData.zoneGroup.rewardDuration = zoneReward;
    _zoneTimerGroupData.upgradeGroup.currencyDuration = upgradeCurrency;
    _zoneTimerGroupData.upgradeGroup.rewardDuration = upgradeReward;
}

// ---- Hooks

void Building::OnEnable() {
    // Enabling can come before Init, so the opener is looked up in both places.
    if (!_opener) _opener = GetComponent<BaseOpener>();
    if (DropZone* zone = dropZone.Get()) zone->listener = this;
    if (DropZone* zone = upgradeZone.Get()) zone->listener = this;
    if (auto* level = LevelOf()) {
        // Remembered so that OnDisable can detach from this same controller even if the level has
        // changed by then.
        _raycastController = level->raycastController;
        if (auto* check = dynamic_cast<Managers::IRaycastController*>(_raycastController.Get()))
            check->onPlayerInvisible().Attach(this, &Building::OnInvisible);
    }
}

void Building::OnDisable() {
    StopSpending();
    if (DropZone* zone = dropZone.Get()) zone->listener = nullptr;
    if (DropZone* zone = upgradeZone.Get()) zone->listener = nullptr;
    if (auto* check = dynamic_cast<Managers::IRaycastController*>(_raycastController.Get()))
        check->onPlayerInvisible().Detach(this, &Building::OnInvisible);
    // Detaches from the current level's controller too, which may differ from the remembered one.
    if (auto* level = LevelOf())
        if (auto* check = dynamic_cast<Managers::IRaycastController*>(level->raycastController.Get()))
            check->onPlayerInvisible().Detach(this, &Building::OnInvisible);
    _raycastController = nullptr;
}

void Building::Start() { Init(); }

void Building::Update() { CheckChange(); }

// ---- Unlocking

void Building::UnlockBuilding(bool forceUnlock) {
    if (!persistData) return;
    DisableCanvases();
    if (forceUnlock) {
        // Whole groups are forced open again and again: a bought one stays as it is.
        if (record().unlocked && !_unlockPending) return;
        // Tells OnUnlocked not to move the player and ShowZoneCompleteOnboarding to show nothing,
        // since nobody is standing at the zone to pay.
        _isDisabledUnlock = true;
        // Counted as paid in full, so that the saved payment agrees with the unlocked flag.
        record().cost.paidAmount = record().cost.amount;
        OnUnlockedRoutine(CostType::Free);
    } else if (record().cost.RemainingAmount() <= 0 && !record().unlocked) {
        OnUnlockedRoutine(record().cost.costType);
    }
    // Reached even when the price is not yet paid and nothing opened: the zones are refreshed, and
    // the callback checks the record itself before it swaps any objects.
    UpdateZones(false, AfterUnlockAction());
    CheckTempObjects(false);
}

void Building::DisableCanvases() {
    for (const auto& ref : disableCanvas)
        if (engine::Canvas* canvas = ref.Get()) canvas->SetEnabled(false);
}

std::function<void()> Building::AfterUnlockAction() {
    // The zones may run the callback some frames later, when the building can be gone, so it holds
    // a weak reference instead of this.
    engine::Ref<Building> self(this);
    return [self] {
        Building* b = self.Get();
        if (!b || !b->record().unlocked) return;
        b->UpdateObjects(false);
        b->CheckNextBuildings(false);
    };
}

void Building::OnUnlockedRoutine(CostType costType) {
    // A record that is already unlocked passes once more if UnlockWithDelay marked it early;
    // clearing the pending flag then stops a second run.
    if (record().unlocked && !_unlockPending) return;
    _unlockPending = false;
    isUnlocked = true;
    // Marked before anyone is told: listeners see the new state, and an unlock that comes back
    // through AbManager stops at the check above.
    record().unlocked = true;
    _currentState = State::OpenAnimating;
    IdleInventory::OnBuildingUnlock(this);
    onUnlocked.Raise();
    onPersistUnlocked.Raise();
    AddPoints();
    OnUnlocked();
    SendUnlockEvent(costType);
    for (const auto& ref : tempAnimators2) {
        engine::Animator* animator = ref.Get();
        if (!animator) continue;
        // Detached so that hiding or moving the building does not take the running animation with
        // it.
        animator->transform()->SetParent(nullptr);
        animator->gameObject()->SetActive(true);
        animator->SetTrigger(kTemp2);
    }
    // Saved after the listeners have run, so changes they make to the record are stored as well.
    SaveData();
}

void Building::OnUnlocked() {
    if (snapPlayer && !_isDisabledUnlock)
        if (engine::Transform* point = snapPoint.Get()) SnapPlayer(*point);
    _currentState = State::Idle;
    if (AbManager* ab = AbManager::Instance()) ab->TryUnlockBuildings(abIndex);
    if (engine::Transform* target = tutorialTarget.Get())
        if (IOnboardingGuide* onBoarding = OnBoarding()) onBoarding->ZoneCompleteShort(target);
}

void Building::SendUnlockEvent(CostType costType) {
    if (disableUnlockEvent) return;
    if (costType == CostType::Both) {
        // Both is no answer to how the player paid, so the event reports the offer the zone was
        // showing, or the timer's current type when there is no zone.
        DropZone* zone = dropZone.Get();
        ZoneType offer = zone ? zone->zoneType : _zoneTimerGroup.zoneGroup.zoneType;
        costType = offer == ZoneType::Rewarded ? CostType::Rewarded : CostType::Currency;
    }
    auto* game = Managers::GameManager::Instance();
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!game || !analytics) return;
    analytics->SendEvent(game->currentRoom, record().id, "unlock", costType);
}

void Building::UnlockWithDelay(float delay, bool setParentNull, float lockDelay) {
    if (isUnlocked) return;
    // Set at once, so a second call during the delay returns at the check above.
    isUnlocked = true;
    // The price is spent by now (diamonds, tickets, a watched advertisement or the money): a start
    // that finds this record brings the building up bought, and charges nothing.
    if (persistData && !record().unlocked) {
        // The record is saved as unlocked before the building opens. This flag lets the later
        // forced unlock through, where it would otherwise take the building for one already open
        // and do nothing.
        _unlockPending = true;
        record().unlocked = true;
        record().cost.paidAmount = record().cost.amount;
        SaveData();
    }
    DisableCanvases();
    if (setParentNull) transform()->SetParent(nullptr);
    // The object has to be active for the routines started next.
    gameObject()->SetActive(true);
    StartCoroutine(TriggerTempAnimatorsWithDelay(lockDelay));
    StartCoroutine(UnlockRoutine(delay));
}

engine::Routine Building::UnlockRoutine(float delay) {
    // The target is put aside for the wait and the unlock, so OnUnlocked shows no hint for it and
    // following buildings see no reason to delay their zones. It is put back at the end.
    engine::Ref<engine::Transform> target = tutorialTarget;
    tutorialTarget = nullptr;
    auto hideZone = [this] {
        if (DropZone* zone = dropZone.Get()) {
            zone->gameObject()->SetActive(false);
            return zone;
        }
        return static_cast<DropZone*>(nullptr);
    };
    // The zone was just switched off, so the search has to include inactive objects.
    if (DropZone* zone = hideZone())
        if (auto* canvas = zone->gameObject()->GetComponentInChildren<engine::Canvas>(true)) canvas->SetEnabled(false);
    co_await engine::WaitForSeconds(delay);
    // Activated again in case it was switched off during the wait: UpdateZones returns early on an
    // inactive object and would drop the unlock callback.
    gameObject()->SetActive(true);
    UnlockBuilding(true);
    // Hidden a second time because the unlock has just refreshed the zones.
    hideZone();
    tutorialTarget = target;
}

engine::Routine Building::TriggerTempAnimatorsWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    for (const auto& ref : tempAnimators) {
        engine::Animator* animator = ref.Get();
        if (!animator) continue;
        animator->gameObject()->SetActive(true);
        animator->SetTrigger(kAnim);
    }
}

void Building::TryMakeAvailable() {
    Init();
    // A building that is available but not yet bought goes through MakeAvailable again, which
    // refreshes its zones and locks.
    if (!(record().available && record().unlocked)) MakeAvailable(false);
}

void Building::ShowZoneCompleteOnboarding(engine::Transform* target) {
    if (_isDisabledUnlock || !target) return;
    if (IOnboardingGuide* onBoarding = OnBoarding()) onBoarding->ZoneCompleteShort(target);
}

void Building::AddPoints() {
    if (addPoints) AddRobotPoints();
}

void Building::AddRobotPoints() {
    WorkerManager* workers = WorkerManager::Instance();
    if (!workers) return;
    if (auto* destinations =
            Managers::LinkedAs<IRobotDestinations>(workers->robotDestinations, "WorkerManager.robotDestinations"))
        destinations->AddAvailableTargets(points);
}

bool Building::IsPlayerVisible() const {
    const PlayerBrain* brain = _brain.Get();
    return brain && brain->isVisible;
}

bool Building::IsPlayerCharacter(const DropZone& zone) {
    auto* character = dynamic_cast<ICarryingCharacter*>(zone.zoneAction.character.Get());
    // An empty zone, or a character that is not a carrying one, counts as the player; a carrying
    // character of another type does not.
    return !character || character->characterType() == CharacterType::Player;
}

void Building::SnapPlayer(engine::Transform& point) {
    if (PlayerBrain* brain = _brain.Get()) brain->SnapPoint(point);
}

engine::Transform* Building::MoneyPoint() const {
    PlayerRefs* refs = PlayerRefsOf();
    return refs ? refs->moneyPoint.Get() : nullptr;
}

void Building::OnBuildingLevelUpgrade(engine::Ref<engine::Object> obj) {
    auto* other = dynamic_cast<Building*>(obj.Get());
    // Buildings are matched by definition id, so with two ovens of the same item an upgrade of one
    // reaches the other. A different item is ignored.
    if (!other || !other->persistData || !buildingItem || other->record().id != buildingItem->id) return;
    OnUpgraded(other->record());
}

void Building::OnUpgraded(const Record& data) {
    // Copies the level and the production figures; payments and unlock flags remain this
    // building's own. Nothing is saved here.
    record().currentLevel = data.currentLevel;
    record().inputCapacity = data.inputCapacity;
    record().outputCapacity = data.outputCapacity;
    record().produceDuration = data.produceDuration;
    _upgradeCheckDisabled = !record().NextUpgrade();
    onBuildingLevelUpgrade.Raise();
}

// ---- Lists, zones and looks

float Building::ShowDuration() const {
    const BaseOpener* opener = _opener.Get();
    // The fallback equals the opener's default, so zones keep the same pace without an opener.
    return opener ? opener->showItemDuration : 0.25f;
}

void Building::ShowObjects(bool animated, const BaseOpener::Objects& objects) {
    if (BaseOpener* opener = _opener.Get()) {
        opener->ShowObjects(animated, objects);
        return;
    }
    // Without an opener the objects switch at once, whatever animated says.
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(true);
}

void Building::HideObjects(bool animated, const BaseOpener::Objects& objects) {
    if (BaseOpener* opener = _opener.Get()) {
        opener->HideObjects(animated, objects);
        return;
    }
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void Building::UpdateObjects(bool isFirstLoad) {
    const bool animate = !canAnimate && !isFirstLoad;
    for (const BuildingObjects& group : buildingObjects) {
        // One side of a group may animate in while the other side goes without animation, so the
        // two looks do not overlap for long.
        if (record().unlocked) {
            ShowObjects(animate, group.openObjects);
            HideObjects(false, group.hideObjects);
        } else {
            ShowObjects(false, group.hideObjects);
            HideObjects(animate, group.openObjects);
        }
    }
}

void Building::UpdateZones(bool isFirstLoad, std::function<void()> onComplete) {
    std::function<void()> action = onComplete;
    if (auto* zone = waitZone.Get()) {
        // After a live unlock the wait zone appears once the callback has run. In the other cases
        // it simply follows the unlocked flag, without animation.
        if (onComplete && !isFirstLoad && record().unlocked) {
            engine::Ref<Building> self(this);
            action = [self, onComplete] {
                onComplete();
                Building* b = self.Get();
                if (!b) return;
                if (auto* wait = b->waitZone.Get())
                    b->ShowObjects(true, {engine::Ref<engine::GameObject>(wait->gameObject())});
            };
        } else {
            zone->gameObject()->SetActive(record().unlocked);
        }
    }
    // An inactive object starts no routines, so the action is dropped here. Callers that need it
    // must activate the object first.
    if (!gameObject()->activeInHierarchy()) return;
    const bool useDelay = UseShowDelay();
    if (DropZone* zone = dropZone.Get()) {
        // The drop zone is closed while the building is not yet available and again once it is
        // bought. The same action also goes to the upgrade zone below, so it has to bear being run
        // twice.
        StartCoroutine(zone->UpdateFields(isFirstLoad, ShowDuration(), !record().available || record().unlocked, action,
                                          useDelay));
        if (useArrow && useLocked) zone->SetArrowObject(true);
    }
    if (DropZone* zone = upgradeZone.Get()) {
        // Upgrades are offered from the unlock until the highest level.
        bool isClose = !record().unlocked || record().IsMaxLevel();
        StartCoroutine(zone->UpdateFields(isFirstLoad, ShowDuration(), isClose, action, useDelay));
    }
}

bool Building::UseShowDelay() const {
    if (forceDelay) return true;
    const Building* previous = previousBuilding.Get();
    // A tutorial target on the previous building holds this building's zone back.
    return previous && previous->tutorialTarget.Get();
}

void Building::CheckLocked(bool isFirstLoad) {
    auto* locked = lockedZone.Get();
    if (!useLocked || !locked) return;
    const Building* previous = previousBuilding.Get();
    const DropZone* zone = dropZone.Get();
    // The lock shows one step ahead. In a chain A, B, C with A available but not bought, B shows
    // its lock; C shows none, because B is not available yet.
    bool show = previous && previous->persistData && !record().available && !record().unlocked &&
                previous->record().available && !previous->record().unlocked &&
                !(zone && zone->gameObject()->activeInHierarchy());
    locked->SetLockedObject(show, isFirstLoad, UseShowDelay());
}

void Building::LinkNextBuildings() {
    for (const auto& ref : nextBuildings) {
        Building* next = ref.Get();
        if (!next) continue;
        next->previousBuilding = this;
        // The lock carries this building's title, naming what has to be bought first.
        if (auto* locked = next->lockedZone.Get(); locked && buildingItem) locked->SetTitle(buildingItem->title);
    }
}

void Building::CheckNextLockedZone(bool isFirstLoad) {
    LinkNextBuildings();
    for (const auto& ref : nextBuildings)
        if (Building* next = ref.Get(); next && next->persistData) next->CheckLocked(isFirstLoad);
}

void Building::CheckNextBuildings(bool isFirstLoad) {
    for (const auto& ref : nextBuildings) {
        Building* next = ref.Get();
        if (!next) continue;
        next->Init();
        if (!next->record().available) next->MakeAvailable(isFirstLoad);
    }
}

void Building::MakeAvailable(bool isFirstLoad) {
    isAvailable = true;
    // Set before UpdateZones, which reads it to decide whether the zone is closed; the object is
    // activated before it for the same reason, as an inactive one is skipped.
    record().available = true;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    UpdateZones(isFirstLoad, {});
    SaveData();
    CheckNextLockedZone(isFirstLoad);
    CheckLocked(isFirstLoad);
    CheckTransparentItem();
    if (hideObjectsOnAvailable)
        for (const BuildingObjects& group : buildingObjects)
            for (const auto& ref : group.hideObjects)
                if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    CheckTempObjects(false);
}

void Building::CheckTransparentItem() {
    // Returns at once when called from within Init, whose flag is already set; other callers get a
    // loaded record.
    Init();
    if (!useLockedItem) return;
    // Available but unpaid looks transparent, and not yet available switches the related item off.
    // An unlocked building keeps its materials.
    if (record().available && !record().unlocked) {
        ChangeMaterials(MaterialType::Transparent);
    } else if (!record().available && !record().unlocked) {
        for (const auto& ref : materialChangers)
            if (MaterialChanger* changer = ref.Get()) changer->SetRelatedItem(false);
    }
}

void Building::CheckTempObjects(bool isFirstLoad) {
    const bool show = record().available && !record().unlocked;
    for (const auto& ref : tempObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(show);
    // After the first load these are switched on but not off here, so an unlock does not cut short
    // the animation that TriggerTempAnimatorsWithDelay started.
    if (show || isFirstLoad)
        for (const auto& ref : tempAnimators)
            if (engine::Animator* animator = ref.Get()) animator->gameObject()->SetActive(show);
}

void Building::CheckChange() {
    if (!_isInitialized || !persistData) return;
    if (!record().unlocked) {
        ExamineZone(dropZone.Get(), record().cost, _zoneTimerGroup.zoneGroup, _zoneTimerGroupData.zoneGroup,
                    !record().available || record().unlocked);
    } else if (!_upgradeCheckDisabled) {
        if (auto next = record().NextUpgrade())
            ExamineZone(upgradeZone.Get(), next->cost, _zoneTimerGroup.upgradeGroup, _zoneTimerGroupData.upgradeGroup,
                        _upgradeCheckDisabled);
    }
}

void Building::ExamineZone(DropZone* zone, const Cost& cost, ChangeableGroup& running,
                           const ChangeableGroup& configured, bool isClose) {
    // The clock stands still while a character is in the zone, so the offer does not change under
    // someone who is paying.
    if (!zone || zone->HasCharacter() || !zone->gameObject()->activeInHierarchy()) return;
    // Alternating is for costs payable both ways with nothing paid yet; the first payment of
    // either kind fixes the offer.
    if (cost.costType != CostType::Both || cost.paidAmount != 0 || cost.paidRewardAmount != 0) return;
    // The elapsed time is kept in running.currencyDuration for both offers. With limits of 10 and
    // 5, the currency offer stays a little over 10 seconds, then the rewarded one a little over 5.
    float threshold = running.zoneType == ZoneType::Currency ? configured.currencyDuration : configured.rewardDuration;
    if (running.currencyDuration > threshold) {
        ZoneType flipped = running.zoneType == ZoneType::Currency ? ZoneType::Rewarded : ZoneType::Currency;
        zone->SetBuildingData(persistData, flipped);
        StartCoroutine(zone->UpdateFields(false, ShowDuration(), isClose, {}, false));
        running.zoneType = flipped;
        running.currencyDuration = 0.0f;
    } else {
        running.currencyDuration += engine::Time::deltaTime();
    }
}

void Building::ChangeMaterials(MaterialType mt) {
    for (const auto& ref : materialChangers)
        if (MaterialChanger* changer = ref.Get()) changer->ChangeMaterial(mt);
}

void Building::ForceActive() {
    for (const auto& ref : materialChangers)
        if (MaterialChanger* changer = ref.Get()) changer->ForceActive();
}

void Building::SetAvailable() {
    // Changes the look alone, at once, and leaves the record as it is; a later UpdateObjects
    // follows the record again.
    for (const BuildingObjects& group : buildingObjects) {
        for (const auto& ref : group.hideObjects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
        for (const auto& ref : group.openObjects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(true);
    }
}

// The flag lives in the store's default file, under the definition id.
void Building::SetShowed() {
    if (buildingItem) engine::SaveSystem::Store().Save(buildingItem->id + "_isShown", true);
}

bool Building::IsShowed() const {
    return buildingItem && engine::SaveSystem::Store().Load(buildingItem->id + "_isShown", false);
}

void Building::RemoveNullItems() {
    auto drop = [](BaseOpener::Objects& list) {
        // Drops references whose object is gone and keeps the others in order.
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ref) { return !ref.Get(); }), list.end());
    };
    for (BuildingObjects& group : buildingObjects) {
        drop(group.openObjects);
        drop(group.hideObjects);
    }
}

BuildingType Building::idleBuildingType() const {
    return buildingItem ? buildingItem->buildingType : BuildingType::Simple;
}

engine::Vector3 Building::idleBuildingPosition() const { return transform()->position(); }

std::string Building::idleBuildingItemId() const { return buildingItem ? buildingItem->id : std::string(); }

engine::TweenHandle Building::ApplyProduceMethod(engine::Transform& item, const engine::Vector3& localPosition,
                                                 float duration, ProduceMethod method, bool autoRotate) {
    switch (method) {
        case ProduceMethod::LocalMove:
        case ProduceMethod::Custom:
        case ProduceMethod::JumpOut: {
            // A sequence lets the turn to zero rotation run alongside the move, with one handle
            // for both. Custom moves just as LocalMove does.
            engine::Sequence sequence = engine::Tweens::CreateSequence();
            if (method == ProduceMethod::JumpOut) {
                sequence.Append(
                    engine::DOLocalJump(item, localPosition, 1.0f, 1, duration).SetEase(engine::Ease::Linear));
            } else {
                sequence.Append(engine::DOLocalMove(item, localPosition, duration).SetEase(engine::Ease::Linear));
            }
            if (autoRotate)
                sequence.Join(
                    engine::DOLocalRotate(item, engine::Vector3::zero, duration).SetEase(engine::Ease::Linear));
            return sequence;
        }
        case ProduceMethod::InPlace: {
            item.SetLocalPosition(localPosition);
            item.SetLocalRotation(engine::Quaternion::identity);
            // Read before the scale is set to zero, because it is the size the item grows back to.
            engine::Vector3 scale = item.localScale();
            item.SetLocalScale(engine::Vector3::zero);
            return engine::DOScale(item, scale, duration);
        }
    }
    // A value outside the cases above leaves the item untouched and gives an empty handle.
    return {};
}

}  // namespace Game::Scripts

/*
 * Turns saved and newly bought staff into objects in the scene and keeps a lookup from each area
 * level to its groups. RegisterInstance fills that lookup, and Start depends on it: it spawns the
 * saved staff, attaches the hire buttons and makes a first try at the free grant. A hire goes from
 * a view's click through SpawnFromGroup to SpawnWorker, while saved staff enter SpawnWorker
 * directly. The free grant calls the staff view instead, and a stored amount keeps it from
 * repeating. The running count of factory workers decides which side the next one works on.
 */
#include "game/characters/staff/WorkerManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/storage/SaveSystem.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/IOnboardingEvents.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

namespace {

using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

// These names open the save key of the free-worker count, so they are saved data. With one of them
// changed, the old count is no longer found, reads as 0, and the workers are granted again.
std::string_view RoomName(Managers::RoomType room) {
    switch (room) {
        case Managers::RoomType::Factory:
            return "Factory";
        case Managers::RoomType::Cafe:
            return "Cafe";
        case Managers::RoomType::DFactory:
            return "DFactory";
        case Managers::RoomType::DCafe:
            return "DCafe";
    }
    return "";
}

// The upgrade tables are found by the enum member's name as text. Callers test for null and treat
// it as a character with no hires to count.
const ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade* CountTable(
    const ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData& record) {
    return record.upgrades.Find(
        std::string(ZorvStudio::ArcadeIdleSystem::MemberName(CharacterLevelUpgradeType::Count)));
}

}  // namespace

void WorkerManager::RegisterInstance() {
    Singleton<WorkerManager>::RegisterInstance();
    for (const WorkerAreaGroup& group : workerAreaGroups) {
        // emplace copies the group, so FindGroup hands out the dictionary's copy and later edits
        // to workerAreaGroups do not reach it. It leaves an existing entry alone and reports
        // false, which is how a duplicate level is noticed.
        if (!_workerAreaDic.emplace(group.gameAreaLevel, group).second)
            engine::Log::Error(engine::StrCat("WorkerManager: a second worker area group for level ",
                                              static_cast<int>(group.gameAreaLevel), "; the first is kept."));
    }
}

// Init already tries the free grant, which covers a tutorial finished in an earlier session. The
// listener covers one that finishes while this object is enabled.
void WorkerManager::Start() {
    Init();
    ListenForTutorial(true);
}

void WorkerManager::OnDisable() { ListenForTutorial(false); }

void WorkerManager::ListenForTutorial(bool listen) {
    if (!listen) {
        if (IOnboardingEvents* events = _tutorialSource.Get()) events->onTutorialFinished().Detach(_tutorialHandle);
        _tutorialSource = nullptr;
        return;
    }
    CharacterSeams* seams = CharacterSeams::Current();
    IOnboardingEvents* events = seams ? seams->onboardingEvents() : nullptr;
    if (!events) {
        engine::Log::Error(
            "WorkerManager: the onboarding link has no end-of-tutorial event; free workers wait "
            "for the next start.");
        return;
    }
    // The callback holds a reference and resolves it on each call, so an event raised after the
    // manager is gone finds null instead of a dangling pointer.
    engine::Ref<WorkerManager> self(this);
    _tutorialHandle = events->onTutorialFinished().Attach([self] {
        if (WorkerManager* me = self.Get()) me->TryGetFreeWorkerFactory();
    });
    _tutorialSource = events;
}

void WorkerManager::Init() {
    if (auto* wallet = IdleInventory::Instance()) {
        // The saved level of the Count table is the number of workers owned. A record without that
        // table or without its item is skipped.
        for (const auto& [id, record] : wallet->state.characters) {
            const auto* table = record ? CountTable(*record) : nullptr;
            const auto& item = record ? record->idleItem() : nullptr;
            if (!table || !item) continue;
            // Level 3 with an offset of 1 gives shifts of 0, 1 and 2, so workers restored together
            // do not stand on one spot.
            for (int i = 0; i < table->currentLevel; ++i)
                SpawnWorker(item->itemTemplate, item->gameAreaLevel, offset * static_cast<float>(i));
        }
    }
    if (auto* canvas = characterUpgradeCanvas.Get()) {
        canvas->Init();
    } else {
        engine::Log::Error("WorkerManager: characterUpgradeCanvas is not set; the staff screen is not set up.");
    }
    engine::Ref<WorkerManager> self(this);
    // The row number picks the spawner, so the order of characterUpgradeViews matters. A paid and
    // a rewarded hire share one handler.
    for (size_t row = 0; row < 3; ++row) {
        ICharacterUpgradeView* view = row < characterUpgradeViews.size() ? characterUpgradeViews[row].Get() : nullptr;
        if (!view) {
            // A row whose workers are not placed yet (the café's) is off, not broken.
            engine::Log::Info(engine::StrCat("WorkerManager: staff row ", row,
                                             " is not set; its hires spawn nobody until the row is placed."));
            continue;
        }
        auto spawn = [self, row](ICharacterUpgradeView* clicked) {
            WorkerManager* me = self.Get();
            if (!me) return;
            if (row == 0)
                me->SpawnWorkerEasy(clicked);
            else if (row == 1)
                me->SpawnWorkerRoom(clicked);
            else
                me->SpawnWorkerManager(clicked);
        };
        view->onBuyButtonClick().Attach(spawn);
        view->onRewardedButtonClick().Attach(spawn);
    }
    // Comes after the rows have their handlers, since the grant goes through the views and not
    // through SpawnWorker.
    TryGetFreeWorkerFactory();
}

// The pointer leads into the map's own node, and the map is filled in RegisterInstance alone, so a
// caller can keep it through a whole spawn. The caller's name serves the log.
WorkerManager::WorkerAreaGroup* WorkerManager::FindGroup(GameAreaLevel level, const char* caller) {
    auto it = _workerAreaDic.find(level);
    if (it == _workerAreaDic.end()) {
        engine::Log::Error(engine::StrCat("WorkerManager.", caller, ": no worker area group for level ",
                                          static_cast<int>(level), "; add one to workerAreaGroups."));
        return nullptr;
    }
    return &it->second;
}

AreaController* WorkerManager::GetArea(AreaType areaType, GameAreaLevel level) {
    WorkerAreaGroup* group = FindGroup(level, "GetArea");
    if (!group) return nullptr;
    for (const auto& controller : group->areaControllers)
        if (controller && controller->areaType == areaType) return controller.Get();
    engine::Log::Error(engine::StrCat("WorkerManager.GetArea: level ", static_cast<int>(level),
                                      " has no area controller for area ", static_cast<int>(areaType), "."));
    return nullptr;
}

void WorkerManager::AddTargetToArea(ZorvStudio::ArcadeIdleSystem::Storage* storage, AreaType areaType,
                                    GameAreaLevel level) {
    if (!storage) return;
    if (AreaController* area = GetArea(areaType, level)) area->Register(storage);
}

// Repeats the choice SpawnWorker made for the newest factory worker without counting another: a
// count of 1 gives Room1Left, 2 gives Room1Right, and 0, before the first spawn, gives Room1Right.
AreaType WorkerManager::GetFactoryArea() {
    _factoryAreaType = _workerEasyCount % 2 == 1 ? AreaType::Room1Left : AreaType::Room1Right;
    return _factoryAreaType;
}

// Erases the first match. AddChef does not look for duplicates, so a chef added twice needs two
// removals; an unknown chef changes nothing.
void WorkerManager::RemoveChef(engine::Transform* chef) {
    auto it = std::find_if(chefTransforms.begin(), chefTransforms.end(),
                           [chef](const engine::Ref<engine::Transform>& t) { return t.Get() == chef; });
    if (it != chefTransforms.end()) chefTransforms.erase(it);
}

// A hire gets a shift of 0, unlike the saved workers Init sets in a row. The index is tested
// before the item, so a short group list is logged instead of read past its end.
void WorkerManager::SpawnFromGroup(GameAreaLevel level, size_t group) {
    WorkerAreaGroup* area = FindGroup(level, "Spawn");
    if (!area) return;
    if (group >= area->workerGroups.size() || !area->workerGroups[group].workerItem) {
        engine::Log::Error(engine::StrCat("WorkerManager: level ", static_cast<int>(level), " has no worker group ",
                                          group, " with an item; nobody spawned."));
        return;
    }
    SpawnWorker(area->workerGroups[group].workerItem->itemTemplate, level, 0.0f);
}

engine::GameObject* WorkerManager::SpawnWorker(const engine::Prefab& prefab, GameAreaLevel level, float shift) {
    WorkerAreaGroup* area = FindGroup(level, "SpawnWorker");
    if (!area) return nullptr;
    if (!prefab.IsValid()) {
        engine::Log::Error("WorkerManager.SpawnWorker: the worker item has no template; nobody spawned.");
        return nullptr;
    }
    auto spawnPoint = [area](size_t g) -> engine::Transform* {
        return g < area->workerGroups.size() ? area->workerGroups[g].spawnPoint.Get() : nullptr;
    };
    // The worker type sits on a component of the copy, so the copy has to exist before its spawn
    // point can be chosen.
    engine::GameObject* copy = engine::Instantiate(prefab);
    engine::Transform* parent = nullptr;
    if (auto* worker = copy->GetComponent<AIWorkerEasyBrain>()) {
        switch (worker->workerType) {
            case WorkerType::Factory:
                // Counted before the side is chosen: the first worker makes the count 1, odd, and
                // gets Room1Left; the second gets Room1Right. Restored and hired workers share
                // this alternation.
                ++_workerEasyCount;
                worker->areaType = _factoryAreaType =
                    _workerEasyCount % 2 == 1 ? AreaType::Room1Left : AreaType::Room1Right;
                parent = spawnPoint(0);
                break;
            case WorkerType::Super:
                parent = spawnPoint(0);
                break;
            case WorkerType::Cafe:
                parent = spawnPoint(1);
                break;
            default:
                // The copy is already in the scene, so it is destroyed before the throw; otherwise
                // it would stay behind without a place.
                engine::Object::Destroy(copy);
                throw std::out_of_range(
                    engine::StrCat("workerType: ", static_cast<int>(worker->workerType), " is not a WorkerType"));
        }
        copy->transform()->SetParent(parent, false);
        // Local zero puts the worker on its spawn point. The shift follows in world space, so a
        // rotated spawn point does not turn the row.
        copy->transform()->SetLocalPosition(engine::Vector3::zero);
        copy->transform()->Translate({shift, 0.0f, 0.0f}, engine::Space::World);
    } else {
        // A template without AIWorkerEasyBrain is taken for the manager, and the newest one
        // replaces the one held before.
        aiManagerBrain = copy->GetComponent<AIManagerBrain>();
        if (auto* sound = sleepSoundManager.Get()) {
            sound->SetAiManagerBrain(aiManagerBrain.Get());
        } else if (!_warnedSleepSound) {
            _warnedSleepSound = true;
            engine::Log::Error("WorkerManager: sleepSoundManager is not set; the snoring does not follow the manager.");
        }
        copy->transform()->SetParent(spawnPoint(0), false);
        copy->transform()->SetLocalPosition(engine::Vector3::zero);
    }
    // Comes last because the agent must be given the final position, after the parenting and the
    // shift.
    if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->Warp(copy->transform()->position());
    return copy;
}

void WorkerManager::TryGetFreeWorkerFactory() {
    TryToGetFreeWorker(Managers::RoomType::Factory,
                       ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().freeFactoryWorkerAmount, 0);
}

// Reads the Pizza level, the one the views' hires spawn into. The size is made signed before the
// subtraction, so a saved level of 6 in a table of 5 gives -1, not a huge unsigned number; the
// caller raises it to 0.
int64_t WorkerManager::RemainingCountLevels(size_t row) const {
    auto it = _workerAreaDic.find(GameAreaLevel::Pizza);
    if (it == _workerAreaDic.end() || row >= it->second.workerGroups.size()) return 0;
    auto record = IdleInventory::GetCharacterData(it->second.workerGroups[row].workerItem);
    const auto* table = record ? CountTable(*record) : nullptr;
    if (!table) return 0;
    return static_cast<int64_t>(table->upgrades.size()) - table->currentLevel;
}

// Grants the difference between the configured amount and the stored one. With 3 configured and 1
// stored, 2 are missing; if one level is left in the table, one is granted and 3 is stored. A
// configured amount at or below the stored one grants nothing and takes nothing back.
void WorkerManager::TryToGetFreeWorker(Managers::RoomType room, int64_t remoteAmount, size_t row) {
    const std::string key = engine::StrCat(RoomName(room), FreeWorkerKey);
    engine::SaveStore& store = engine::SaveSystem::Store();
    const int64_t granted = store.Load<int>(key, 0);
    const int64_t missing = remoteAmount - granted;
    auto* persist = Managers::PersistManager::Instance();
    if (missing <= 0 || !persist || !persist->isTutorialDone()) return;
    ICharacterUpgradeView* view = row < characterUpgradeViews.size() ? characterUpgradeViews[row].Get() : nullptr;
    if (!view) {
        // Not saved, so the grant comes once the row is there.
        if (!_warnedViews) {
            _warnedViews = true;
            engine::Log::Error(
                engine::StrCat("WorkerManager: staff row ", row, " is not set; no free workers granted."));
        }
        return;
    }
    const int64_t grants = std::min(missing, std::max<int64_t>(RemainingCountLevels(row), 0));
    for (int64_t i = 0; i < grants; ++i) view->GetFreeUpgrade();
    store.Save(key, static_cast<int>(remoteAmount));
}

}  // namespace Game::Scripts

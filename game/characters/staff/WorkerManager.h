#pragma once
// Spawns the hired staff: the saved number of each kind at start, one more on each hire, the free
// factory workers that remote configuration grants, and the manager. Holds each game area
// level's work-area registries.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "framework/core/events/Singleton.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/AreaType.h"
#include "game/characters/ICharacterUpgradeCanvas.h"
#include "game/characters/ICharacterUpgradeView.h"
#include "game/characters/IOnboardingEvents.h"
#include "game/characters/ISleepSoundManager.h"
#include "game/characters/staff/AreaController.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/catalogue/WorkerItem.h"

namespace Game::Scripts {

class AIManagerBrain;

class WorkerManager : public ZorvStudio::Singleton<WorkerManager> {
public:
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
    static constexpr std::string_view kObjectName = "WorkerManager";
    static constexpr std::string_view FreeWorkerKey = "_free_worker_count";

    struct WorkerGroup {
        std::shared_ptr<ZorvStudio::ArcadeIdleSystem::WorkerItem> workerItem;
        engine::Ref<engine::Transform> spawnPoint;
    };
    // One per game area level: 0 the factory worker, 1 the café worker, 2 the manager.
    struct WorkerAreaGroup {
        GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
        std::vector<WorkerGroup> workerGroups;
        std::vector<engine::Ref<AreaController>> areaControllers;
    };

    std::vector<WorkerAreaGroup> workerAreaGroups;
    std::vector<engine::Ref<engine::Transform>> chefTransforms;  // the chefs asleep now
    engine::WeakInterface<ISleepSoundManager> sleepSoundManager;
    engine::Ref<AIManagerBrain> aiManagerBrain;
    engine::Ref<engine::Behaviour> robotDestinations;  // held here for the buildings
    engine::WeakInterface<ICharacterUpgradeCanvas> characterUpgradeCanvas;
    // 0 the factory worker, 1 the café worker, 2 the manager.
    std::vector<engine::WeakInterface<ICharacterUpgradeView>> characterUpgradeViews;
    float offset = 1.0f;

    // Builds the area dictionary; a second group for a level is logged and the first kept.
    void RegisterInstance() override;
    // Spawns the saved staff, sets up the staff screen and its rows, grants free workers and
    // listens for the end of the tutorial.
    void Start() override;
    void OnDisable() override;

    // The first registry of that area in the level's group; null (logged) when none.
    AreaController* GetArea(AreaType areaType, GameAreaLevel level);
    // Registers the storage with that area; a missing storage or area is ignored.
    void AddTargetToArea(ZorvStudio::ArcadeIdleSystem::Storage* storage, AreaType areaType, GameAreaLevel level);
    void SpawnWorkerEasy(ICharacterUpgradeView*) { SpawnWorkerEasy(GameAreaLevel::Pizza); }
    void SpawnWorkerRoom(ICharacterUpgradeView*) { SpawnWorkerRoom(GameAreaLevel::Pizza); }
    void SpawnWorkerManager(ICharacterUpgradeView*) { SpawnFromGroup(GameAreaLevel::Pizza, 2); }
    void SpawnWorkerEasy(GameAreaLevel level) { SpawnFromGroup(level, 0); }
    void SpawnWorkerRoom(GameAreaLevel level) { SpawnFromGroup(level, 1); }
    AreaType GetFactoryArea();
    void AddChef(engine::Transform* chef) { chefTransforms.emplace_back(chef); }
    void RemoveChef(engine::Transform* chef);
    // The spawned worker or manager, or null (logged).
    engine::GameObject* SpawnWorker(const engine::Prefab& prefab, GameAreaLevel level, float shift);
    // Free factory workers granted by remote configuration, once the tutorial is done.
    void TryGetFreeWorkerFactory();

    int workerEasyCount() const { return _workerEasyCount; }

private:
    void Init();
    void SpawnFromGroup(GameAreaLevel level, size_t group);
    WorkerAreaGroup* FindGroup(GameAreaLevel level, const char* caller);
    void TryToGetFreeWorker(Managers::RoomType room, int64_t remoteAmount, size_t row);
    // The remaining levels of the "Count" table of the row's character; 0 without one.
    int64_t RemainingCountLevels(size_t row) const;
    void ListenForTutorial(bool listen);

    std::map<GameAreaLevel, WorkerAreaGroup> _workerAreaDic;
    int _workerEasyCount = 0;
    int _workersManagerCount = 0;  // kept for the designers
    AreaType _factoryAreaType = AreaType::Room1Right;
    engine::WeakInterface<IOnboardingEvents> _tutorialSource;
    engine::EventHandle _tutorialHandle;
    bool _warnedViews = false;
    bool _warnedSleepSound = false;
};

}  // namespace Game::Scripts

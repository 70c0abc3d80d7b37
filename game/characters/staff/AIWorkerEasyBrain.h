#pragma once
// A hired worker: claims an output of its work area, stands there until its stack is full,
// carries it to an input of the same kind, stands until the stack is empty, and starts again.
// It stands still whenever the game shows another room or area level.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/AreaType.h"
#include "game/characters/WorkerType.h"
#include "game/characters/brains/CharacterBrainBase.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class AreaController;

namespace Managers {
class GameManager;
}

class AIWorkerEasyBrain : public CharacterBrainBase {
public:
    enum class TaskCycles { TakeItem = 0, DropItem = 1 };
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;

    WorkerType workerType = WorkerType::Factory;
    GameAreaLevel workArea = GameAreaLevel::Pizza;
    Managers::RoomType roomType = Managers::RoomType::Cafe;
    TaskCycles taskCycle = TaskCycles::TakeItem;
    AreaType areaType = AreaType::Room1Left;
    engine::Ref<AreaController> areaController;
    engine::Event<> onInit;
    engine::Event<> onEmpty;
    engine::Event<> onFull;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::Storage> storage;  // the claimed one
    engine::Ref<engine::Transform> target;                       // its worker point
    float spawnDelay = 1.0f;
    float testVelocity = 0.0f;
    bool oneTimeDropFind = false;
    bool oneTimeCollectFind = false;
    bool isReady = false;
    bool isWorking = false;

    // Releases a claim held, then starts the cycle over at TakeItem after the start delay.
    void InitProperties() override;
    void OnEnable() override;
    void OnDisable() override;
    void CheckArea();
    void OnCharacterLevelUpgrade(const CharacterItemPtr& item) override;
    void Movement() override;
    void Logic() override;
    // Claims an input of the served kind or an output; false (logged once) when the area has none.
    bool GetStorage(bool isInput);
    void GetArea(AreaType type) { areaType = type; }
    void GetAllAvailableAreas() {}

    GameAreaLevel currentArea() const { return _currentArea; }
    Managers::RoomType currentRoom() const { return _currentRoom; }

private:
    engine::Routine StartAfterDelay();
    void StandStill();
    void ResetSpeed();
    void Release();

    GameAreaLevel _currentArea = GameAreaLevel::Pizza;
    Managers::RoomType _currentRoom = Managers::RoomType::Factory;
    engine::Coroutine _startDelay;
    engine::Ref<Managers::GameManager> _listening;
    bool _warnedNoStorage = false;
};

}  // namespace Game::Scripts

#pragma once
// The rewarded super worker: for the reward's time it carries pizza one item per step from its
// area's outputs to its inputs, changes factory half when its own runs dry, and finishes its
// delivery before it hides.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "game/carrying/ISuperWorkerBrain.h"
#include "game/carrying/stack/SuperWorkerStacker.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/AreaType.h"
#include "game/characters/ISuperWorkerItem.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class AreaController;
class CharacterAnimator;

class SuperWorkerBrain : public engine::MonoBehaviour, public ZorvStudio::ArcadeIdleSystem::ISuperWorkerBrain {
public:
    enum class TaskCycles { TakeItem = 0, DropItem = 1 };
    using Storage = ZorvStudio::ArcadeIdleSystem::Storage;
    using GameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel;

    TaskCycles taskCycle = TaskCycles::TakeItem;
    AreaType areaType = AreaType::Room1Left;
    GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
    engine::Ref<Storage> relatedStorageRef;                                      // the storage claimed now
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> characterItem;  // kept for the designers
    std::vector<engine::Ref<engine::Renderer>> modelRenderers;
    engine::Ref<engine::Transform> target;
    engine::Ref<AreaController> areaController;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SuperWorkerStacker> stacker;
    std::vector<engine::Ref<CharacterAnimator>> characterAnimators;
    engine::Ref<engine::ParticleSystem> particle;
    int areaItemLimit = 5;
    float reachDist = 1.0f;
    float lerpMultiplier = 1.0f;
    bool isMarked = false;
    bool isReady = false;
    bool isWorkingDisabled = false;

    void Init(ISuperWorkerItem* item);
    // A negative speed is clamped to 0 by the agent (logged).
    void GetRemoteConfig(float moveSpeed);
    // Throws std::out_of_range naming "rt" for a room outside the four.
    void OnRewarded(Managers::RoomType rt);
    void OnTimerFinished();
    void VisualSetActive(bool state);
    void OnAreaLevelChanged() { SetRelatedRenderer(); }
    void OnSetActiveStuff();
    void SetWorkingState(bool state) { isWorkingDisabled = !state; }
    bool CanCollectOrDrop() const { return _canInteract && isReady && _isReached; }

    Storage* relatedStorage() const override { return relatedStorageRef.Get(); }
    void SetTaskTakeItem() override { GetStorage(false); }
    void SetTaskDropItem() override { GetStorage(true); }
    void OnStorageEmptyOrStackFull() override;
    void OnStorageFullOrStackEmpty() override;

    void Update() override { CheckTasks(); }
    void CheckTasks();
    void GetStorage(bool isInput);
    // Moves to the other factory half when its own outputs run dry and the other's do not.
    void CheckAreaStorages();

    float targetValue() const { return _targetValue; }

private:
    void SetRelatedRenderer();
    void SetRenderers(bool state);
    void Release();
    void TryResetBrain();
    void ResetBrain();
    bool StackIs(ZorvStudio::ArcadeIdleSystem::StackStates state) const;
    engine::Routine PauseInteraction(float seconds);

    engine::WeakInterface<ISuperWorkerItem> _item;
    float _distance = 0.0f;
    bool _canInteract = false;
    bool _isReached = false;
    float _targetValue = 0.0f;
    bool _warnedNoItem = false;
};

}  // namespace Game::Scripts

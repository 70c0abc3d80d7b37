#pragma once
// A template worker the game never places: serves random storages tagged "Zone" and, after its
// work time, walks to the "LazyZone" and dances for good.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/brains/CharacterBrainBase.h"
#include "game/state/catalogue/BuildingItem.h"

namespace Game::Scripts {

enum class TaskCycle { FindNextCycle = 0, ProduceCollectStep = 1, CraftDropStep = 2 };

class AIWorkerBrain : public CharacterBrainBase {
public:
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::BuildingItem>> buildingItem;
    float timer = 0.0f;
    int index = 0;
    std::vector<engine::Ref<engine::Transform>> dropList;
    std::vector<engine::Ref<engine::Transform>> collectList;
    std::vector<engine::Ref<engine::GameObject>> zoneList;
    engine::Ref<engine::Transform> target;
    TaskCycle taskCycle = TaskCycle::FindNextCycle;

    bool OverloadTime() const { return _overloadTime; }

    void InitProperties() override;
    void FindRelatedZone();
    void Logic() override;
    void WorkTimer();
    void CheckLazyState();
    void CheckTask();
    // The building-unlock event: a building of the watched item makes it look for zones again.
    void OnBuildingUnlock(const engine::Ref<engine::Object>& building);
    void CheckNewDropZones();
    void OnCharacterLevelUpgrade(const CharacterItemPtr& item) override;
    void Movement() override { WalkTo(target.Get()); }
    bool IsDestinationReach() { return IsDestinationReachWith(0.0f); }

private:
    engine::Routine CheckNewDropZonesAfter(float seconds);
    bool StackIs(ZorvStudio::ArcadeIdleSystem::StackStates state) const;
    engine::Transform* Draw(const std::vector<engine::Ref<engine::Transform>>& list);

    engine::Ref<engine::Transform> _lazyZone;
    bool _overloadTime = false;
};

}  // namespace Game::Scripts

/*
 * Runs a worker that draws a random storage to collect from, carries the goods to a random drop
 * zone, and starts over once its stack is empty. FindRelatedZone builds the collect and drop lists
 * that CheckTask draws from, keeping only storages whose currency the stack accepts. Beside this
 * cycle, a work timer flags overtime, which sends the worker to the lazy zone to dance. Both paths
 * steer through the same target and Movement.
 */
#include "game/characters/brains/AIWorkerBrain.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/state/catalogue/WorkerItem.h"
#include "game/state/wallet/IIdleBuilding.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::StackStates;

void AIWorkerBrain::InitProperties() {
    CharacterBrainBase::InitProperties();
    FindRelatedZone();
    ApplyAgentSettings();
}

void AIWorkerBrain::FindRelatedZone() {
    engine::GameObject* lazy = engine::GameObject::FindWithTag("LazyZone");
    _lazyZone = lazy ? lazy->transform() : nullptr;
    if (!lazy) engine::Log::Error("AIWorkerBrain: no object is tagged \"LazyZone\"; a tired worker stays where it is.");
    for (engine::GameObject* zone : engine::GameObject::FindGameObjectsWithTag("Zone")) zoneList.emplace_back(zone);
    auto* stack = stacker.Get();
    // Without a stack nothing matches, so both lists stay empty and CheckTask returns at once.
    auto carries = [stack](const auto* storage) {
        return stack && std::find(stack->collectibleCurrencies.begin(), stack->collectibleCurrencies.end(),
                                  storage->currency) != stack->collectibleCurrencies.end();
    };
    // The storage is sought on the zone's parents, while the zone's own transform becomes the
    // walking target. A zone under both an input and an output storage enters both lists.
    for (const auto& zone : zoneList) {
        engine::GameObject* go = zone.Get();
        if (!go) continue;
        if (auto* input = go->GetComponentInParent<ZorvStudio::ArcadeIdleSystem::InputStorage>();
            input && carries(input))
            dropList.emplace_back(go->transform());
        if (auto* output = go->GetComponentInParent<ZorvStudio::ArcadeIdleSystem::OutputStorage>();
            output && carries(output))
            collectList.emplace_back(go->transform());
    }
}

bool AIWorkerBrain::StackIs(StackStates state) const {
    auto* stack = stacker.Get();
    return stack && stack->CurrentStackState() == state;
}

// WorkTimer runs before CheckLazyState, so overtime flagged in this frame already starts the walk
// to the lazy zone in the same frame.
void AIWorkerBrain::Logic() {
    IsDestinationReach();
    WorkTimer();
    CheckLazyState();
    CheckTask();
}

void AIWorkerBrain::WorkTimer() {
    auto item = std::dynamic_pointer_cast<ZorvStudio::ArcadeIdleSystem::WorkerItem>(characterItem);
    if (!item) return;
    timer += engine::Time::deltaTime();
    // Both conditions must hold, so a loaded worker finishes its delivery first. With a workTime
    // of 30, a timer at 35 and a full stack set nothing; the flag comes on the first frame the
    // stack is empty.
    if (timer > item->workTime && StackIs(StackStates::Empty)) _overloadTime = true;
}

void AIWorkerBrain::CheckLazyState() {
    // Dancing blocks this branch, so a later overtime flag does not restart the walk.
    if (_overloadTime && StackIs(StackStates::Empty) && aiState != AIState::Dancing) {
        aiState = AIState::Lazy;
        target = _lazyZone;
        Movement();
    }
    if (aiState == AIState::Lazy && !IsDestinationReach()) {
        // Timer and flag are cleared together; with the old timer kept, WorkTimer would raise the
        // flag again on the next empty-stack frame.
        timer = 0.0f;
        _overloadTime = false;
        aiState = AIState::Dancing;
        if (CharacterAnimator* animator = Animator()) animator->SetBool("Dancing", true);
    }
}

// The list must not be empty, since the drawn index is used directly; CheckTask ensures this by
// returning early when either list is empty.
engine::Transform* AIWorkerBrain::Draw(const std::vector<engine::Ref<engine::Transform>>& list) {
    index = engine::Random::Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)].Get();
}

void AIWorkerBrain::CheckTask() {
    if (dropList.empty() || collectList.empty()) return;
    auto storageAt = [](engine::Transform* t) {
        return t ? t->gameObject()->GetComponentInParent<ZorvStudio::ArcadeIdleSystem::Storage>() : nullptr;
    };
    switch (taskCycle) {
        case TaskCycle::FindNextCycle: {
            engine::Transform* pick = Draw(collectList);
            // An empty storage leaves the step unchanged, so the next frame simply draws again.
            if (auto* storage = storageAt(pick); storage && !storage->items.empty()) {
                target = pick;
                Movement();
                taskCycle = TaskCycle::ProduceCollectStep;
            }
            break;
        }
        case TaskCycle::ProduceCollectStep: {
            auto* chosen = storageAt(target.Get());
            // The worker also leaves with a partial load when the storage runs out: with room for
            // 5 and only 3 items there, it goes to drop 3. If it got none, the drop step sees an
            // empty stack on the next frame and returns to searching.
            if (StackIs(StackStates::Full) || !chosen || chosen->items.empty()) {
                target = Draw(dropList);
                Movement();
                taskCycle = TaskCycle::CraftDropStep;
            }
            break;
        }
        case TaskCycle::CraftDropStep:
            if (StackIs(StackStates::Empty)) taskCycle = TaskCycle::FindNextCycle;
            break;
    }
}

void AIWorkerBrain::OnBuildingUnlock(const engine::Ref<engine::Object>& building) {
    auto* idle = dynamic_cast<ZorvStudio::ArcadeIdleSystem::IIdleBuilding*>(building.Get());
    if (!idle || buildingItem.empty() || !buildingItem.front()) return;
    // This is a substring test against the first watched item only: a building id "oven_2" matches
    // an item id "oven".
    if (idle->idleBuildingItemId().find(buildingItem.front()->id) == std::string::npos) return;
    if (gameObject()->activeInHierarchy()) StartCoroutine(CheckNewDropZonesAfter(1.0f));
}

engine::Routine AIWorkerBrain::CheckNewDropZonesAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    CheckNewDropZones();
}

// The lists are emptied first because FindRelatedZone only appends; otherwise known zones would be
// listed twice and drawn more often.
void AIWorkerBrain::CheckNewDropZones() {
    zoneList.clear();
    dropList.clear();
    collectList.clear();
    FindRelatedZone();
}

void AIWorkerBrain::OnCharacterLevelUpgrade(const CharacterItemPtr& item) {
    const auto& data = PersistData();
    // Upgrades of other characters' items are ignored, as is any upgrade before the saved stats
    // are loaded.
    if (item && data && item->id == data->id) InitProperties();
}

}  // namespace Game::Scripts

/*
 * Carries items one at a time for a brain object and tells it when to change task.
 * SetCharacterItemProperties checks the remote settings and stores them as capacity and durations.
 * AddOneItem and DropOneItem then change currentCapacity, refresh the state through SetStackStates
 * and notify the brain when the stack or its related storage hits a limit. currentCapacity is the
 * number of carried items and therefore also the index of the next slot. Without a brain the items
 * still move, but nobody is notified.
 */
#include "game/carrying/stack/SuperWorkerStacker.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "game/carrying/ICarryAnimator.h"
#include "game/carrying/ISuperWorkerBrain.h"
#include "game/carrying/storages/Storage.h"
#include "game/state/remote/RemoteConfigData.h"

namespace ZorvStudio::ArcadeIdleSystem {

ISuperWorkerBrain* SuperWorkerStacker::Brain() const { return dynamic_cast<ISuperWorkerBrain*>(brain.Get()); }

void SuperWorkerStacker::SetCharacterItemProperties() {
    const auto& configs = RemoteConfigs::RemoteConfigData::Configs();
    int remoteCapacity = configs.rwSuperWorkerStackCapacity;
    // Values below 1 fall back to the default of 5 instead of being raised to 1, while values that
    // are too large are cut: with the default limit, 80 becomes 50.
    if (remoteCapacity < 1) {
        engine::Log::Warning(engine::StrCat("SuperWorkerStacker: remote rwSuperWorkerStackCapacity ", remoteCapacity,
                                            " is below 1; keeping ", kDefaultCapacity, "."));
        remoteCapacity = kDefaultCapacity;
    } else if (remoteCapacity > maxRemoteCapacity) {
        engine::Log::Warning(engine::StrCat("SuperWorkerStacker: remote rwSuperWorkerStackCapacity ", remoteCapacity,
                                            " is above ", maxRemoteCapacity, "; using ", maxRemoteCapacity, "."));
        remoteCapacity = maxRemoteCapacity;
    }
    float remoteDuration = configs.rwSuperWorkerStackDuration;
    // The isfinite test is needed because NaN compares false with 0 and would otherwise pass. A
    // duration of exactly 0 is accepted.
    if (!std::isfinite(remoteDuration) || remoteDuration < 0.0f) {
        engine::Log::Warning(
            engine::StrCat("SuperWorkerStacker: remote rwSuperWorkerStackDuration is not a duration; "
                           "keeping ",
                           kDefaultDuration, "."));
        remoteDuration = kDefaultDuration;
    }
    capacity = collectCapacity = remoteCapacity;
    collectDuration = dropDuration = remoteDuration;
}

void SuperWorkerStacker::SetStackStates() {
    // Full is tested first. With a capacity of 5, a count of 5 is Full, 1 to 4 is Idle and 0 is
    // Empty.
    if (currentCapacity >= collectCapacity)
        currentStackState = StackStates::Full;
    else if (currentCapacity <= 0)
        currentStackState = StackStates::Empty;
    else
        currentStackState = StackStates::Idle;
    if (auto* animator = dynamic_cast<ICarryAnimator*>(characterAnimator.Get()))
        animator->SetCarrying(currentStackState != StackStates::Empty);
}

void SuperWorkerStacker::AddOneItem(ResourceItem* item) {
    ISuperWorkerBrain* owner = Brain();
    // A null item means the storage had nothing to give. The stack is unchanged and the brain is
    // sent on: to take again while there is room, to drop once the stack is full.
    if (!item) {
        if (!owner) return;
        switch (currentStackState) {
            case StackStates::Idle:
            case StackStates::Empty:
                owner->SetTaskTakeItem();
                return;
            case StackStates::Full:
                owner->SetTaskDropItem();
                return;
        }
        throw std::out_of_range("currentStackState");
    }
    engine::Transform& t = *item->transform();
    // Ends any tween still moving the item, so that it cannot compete with the jump started below.
    engine::Tweens::KillByTarget(&t);
    const engine::Vector3 start = t.position();
    // The count is raised only further down, so it still names the first free slot: with three
    // items in slots 0 to 2, the new one goes to slot 3. SlotAt grows the tower if that slot does
    // not exist yet.
    t.SetParent(SlotAt(currentCapacity));
    KindOrNew(item->currency).items.emplace_back(item);
    JumpOn(*item, tweenDuration, tweenDuration, true, start, false);
    ++currentCapacity;
    allResItems.emplace_back(item);
    // Needs the raised count, or the state would lag one item behind.
    SetStackStates();
    Storage* related = owner ? owner->relatedStorage() : nullptr;
    if (owner && ((related && related->IsEmpty()) || IsFull())) owner->OnStorageEmptyOrStackFull();
}

void SuperWorkerStacker::DropOneItem(Storage& storage) {
    ResourceItem* item = PeekLastItem();
    ISuperWorkerBrain* owner = Brain();
    bool took = false;
    // The flag is read as soon as StartCoroutine returns, so AddItem has to answer before its
    // first wait. It must not write through the pointer later, because took is a local.
    if (item) StartCoroutine(storage.AddItem(item, tweenDuration, &took));
    // An empty stack and a refusing storage end here alike, with the stack untouched.
    if (!took) {
        if (owner) owner->OnStorageFullOrStackEmpty();
        return;
    }
    // Done only after acceptance; forgetting the item earlier would lose it on a refusal.
    Forget(item);
    --currentCapacity;
    SetStackStates();
    Storage* related = owner ? owner->relatedStorage() : nullptr;
    if (owner && ((related && related->isFull) || currentStackState == StackStates::Empty))
        owner->OnStorageFullOrStackEmpty();
}

void SuperWorkerStacker::OnRewarded() {
    for (const auto& slot : slots)
        if (engine::Transform* t = slot.Get()) t->SetLocalPosition(engine::Vector3::zero);
}

void SuperWorkerStacker::OnStorageEmptyOrStackFull() {
    if (ISuperWorkerBrain* owner = Brain()) owner->OnStorageEmptyOrStackFull();
}

void SuperWorkerStacker::OnStorageFullOrStackEmpty() {
    if (ISuperWorkerBrain* owner = Brain()) owner->OnStorageFullOrStackEmpty();
}

}  // namespace ZorvStudio::ArcadeIdleSystem

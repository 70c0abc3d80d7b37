/*
 * Runs a rewarded helper that carries pizza from outputs to inputs for a limited time. Init leaves
 * it hidden and idle, and OnRewarded places it in an area, claims a first output and sets isReady.
 * CheckTasks then walks to target and moves one item per pause, while the two OnStorage methods
 * release the current claim and make the next one. When the time is up, isMarked is set and the
 * reset waits until the load is delivered. Each claim sits in relatedStorageRef and belongs to the
 * controller in areaController, so it must be released before either changes.
 */
#include "game/characters/staff/SuperWorkerBrain.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/staff/AreaController.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::StackStates;

void SuperWorkerBrain::Init(ISuperWorkerItem* item) {
    _item = item;
    if (auto* manager = WorkerManager::Instance()) areaController = manager->GetArea(areaType, gameAreaLevel);
    ResetBrain();
}

void SuperWorkerBrain::GetRemoteConfig(float moveSpeed) {
    if (auto* a = agent.Get()) a->SetSpeed(moveSpeed);
}

void SuperWorkerBrain::OnRewarded(Managers::RoomType rt) {
    switch (rt) {
        case Managers::RoomType::Factory:
        case Managers::RoomType::DFactory:
            areaType = AreaType::Room1Left;
            break;
        case Managers::RoomType::Cafe:
        case Managers::RoomType::DCafe:
            areaType = AreaType::Room2;
            break;
        default:
            throw std::out_of_range(engine::StrCat("rt: ", static_cast<int>(rt), " is not a RoomType"));
    }
    // Detached first, so that the local scale of one is also its world scale, whatever the former
    // parent's scale was.
    transform()->SetParent(nullptr);
    transform()->SetLocalScale(engine::Vector3::one);
    if (auto* manager = WorkerManager::Instance()) areaController = manager->GetArea(areaType, gameAreaLevel);
    if (auto* a = agent.Get()) a->SetEnabled(true);
    if (auto* stack = stacker.Get()) stack->OnRewarded();
    SetRenderers(true);
    isReady = true;
    // Needs areaController from above: without one, target becomes null and CheckTasks has nowhere
    // to go.
    GetStorage(false);
    if (auto* ps = particle.Get()) ps->Play();
}

// A helper still delivering is not cut off here; the mark stays set and OnStorageFullOrStackEmpty
// tries the reset again later.
void SuperWorkerBrain::OnTimerFinished() {
    isMarked = true;
    TryResetBrain();
}

void SuperWorkerBrain::SetRenderers(bool state) {
    for (const auto& renderer : modelRenderers)
        if (auto* r = renderer.Get()) r->enabled = state;
}

void SuperWorkerBrain::VisualSetActive(bool state) {
    SetRenderers(state);
    if (auto* a = agent.Get()) a->SetEnabled(state);
    if (auto* ps = particle.Get()) {
        ps->gameObject()->SetActive(state);
        if (state)
            ps->Play();
        else
            ps->Stop();
    }
}

// Shows the model only while the game displays this helper's own area level; without a game
// manager it is hidden.
void SuperWorkerBrain::SetRelatedRenderer() {
    auto* gameManager = Managers::GameManager::Instance();
    SetRenderers(gameManager && gameManager->currentAreaLevel == gameAreaLevel);
}

void SuperWorkerBrain::OnSetActiveStuff() {
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->SetVelocity(0.0f);
    if (auto* a = agent.Get()) a->SetEnabled(false);
    SetRelatedRenderer();
    if (auto* stack = stacker.Get()) stack->OnShow();
    if (auto* ps = particle.Get()) ps->Stop();
    target = nullptr;
    isMarked = false;
    isReady = false;
    if (!characterAnimators.empty())
        if (auto* first = characterAnimators.front().Get()) first->SetVelocity(1.0f);
}

// A missing stack matches no state, so it is not taken for an empty one.
bool SuperWorkerBrain::StackIs(StackStates state) const {
    auto* stack = stacker.Get();
    return stack && stack->CurrentStackState() == state;
}

void SuperWorkerBrain::Release() {
    if (auto* area = areaController.Get()) area->AddStorage(relatedStorageRef.Get());
}

// Overwrites the old claim without releasing it, so a caller that holds one calls Release first.
// _canInteract is set so that the pause from the previous storage does not delay the first item
// here. A failed claim leaves target null, which stops CheckTasks.
void SuperWorkerBrain::GetStorage(bool isInput) {
    _canInteract = true;
    _isReached = false;
    AreaController* area = areaController.Get();
    Storage* claimed = nullptr;
    if (area)
        claimed = isInput ? area->GetStorage(true, transform()->position(), Storage::CurrencyType::Pizza)
                          : static_cast<Storage*>(area->GetPizzaOutput(transform()->position()));
    relatedStorageRef = claimed;
    target = claimed ? (claimed->workerPoint.Get() ? claimed->workerPoint.Get() : claimed->transform()) : nullptr;
    taskCycle = isInput ? TaskCycles::DropItem : TaskCycles::TakeItem;
}

void SuperWorkerBrain::OnStorageEmptyOrStackFull() {
    Release();
    GetStorage(true);
}

void SuperWorkerBrain::OnStorageFullOrStackEmpty() {
    // Must come before CheckAreaStorages, which may swap areaController; the storage would then be
    // handed to the wrong area's lists.
    Release();
    if (isMarked) {
        // TryResetBrain refuses to act in DropItem, so the finished delivery is switched to
        // TakeItem first.
        taskCycle = TaskCycles::TakeItem;
        TryResetBrain();
        return;
    }
    if (StackIs(StackStates::Empty)) CheckAreaStorages();
    GetStorage(false);
}

// Moves the helper between the left and right halves of the first room; Room2 has no counterpart.
// It runs with an empty stack and before the next output claim, so that claim already comes from
// the new area.
void SuperWorkerBrain::CheckAreaStorages() {
    if (areaType == AreaType::Room2) return;
    auto* manager = WorkerManager::Instance();
    if (!manager) return;
    const AreaType other = areaType == AreaType::Room1Left ? AreaType::Room1Right : AreaType::Room1Left;
    AreaController* own = manager->GetArea(areaType, gameAreaLevel);
    AreaController* next = manager->GetArea(other, gameAreaLevel);
    if (!own || !next) return;
    // Both conditions must hold: with areaItemLimit 10, own at 4 items and the neighbour at 6 it
    // switches, but with the neighbour at 5 it stays. The second test avoids a walk to an area
    // that has little to fetch either.
    if (own->GetOutputStoragesItemCount() < areaItemLimit && next->GetOutputStoragesItemCount() > 5) {
        areaType = other;
        areaController = next;
    }
}

// All three conditions protect a load: the time is up, no delivery is under way and nothing is
// left on the stack.
void SuperWorkerBrain::TryResetBrain() {
    if (isMarked && taskCycle != TaskCycles::DropItem && StackIs(StackStates::Empty)) ResetBrain();
}

void SuperWorkerBrain::ResetBrain() {
    // Released before the reference is cleared, since Release reads relatedStorageRef to know what
    // to hand back.
    Release();
    relatedStorageRef = nullptr;
    if (auto* stack = stacker.Get()) stack->OnReset();
    isMarked = false;
    isReady = false;
    VisualSetActive(false);
}

void SuperWorkerBrain::CheckTasks() {
    if (!isReady || isWorkingDisabled || !target) return;
    ISuperWorkerItem* item = _item.Get();
    if (!item) {
        if (!_warnedNoItem) {
            _warnedNoItem = true;
            engine::Log::Error("SuperWorkerBrain: no super-worker reward is set; call Init with it. It does not work.");
        }
        return;
    }
    // The helper pauses, with its claim kept, while the reward's current area level differs from
    // its own.
    if (item->currentAreaLevel() != gameAreaLevel) return;
    engine::NavMeshAgent* a = agent.Get();
    const float speed = a ? a->speed() : 0.0f;
    // Walking speed as a share of the agent's top speed, for the animators: velocity 2 at speed 4
    // gives 0.5. The test on speed avoids a division by zero.
    const float fraction = speed > 0.0f ? a->velocity().magnitude() / speed : 0.0f;
    // Smooths the animation value over several frames: with f at 0.25, a value of 0 heading for
    // 0.5 becomes 0.125. The clamp to 1 keeps a long frame from overshooting the goal.
    const float f = engine::Mathf::Clamp(lerpMultiplier * engine::Time::deltaTime(), 0.0f, 1.0f);
    _targetValue += (fraction - _targetValue) * f;
    _distance = engine::Vector3::Distance(transform()->position(), target->position());
    _isReached = _distance < reachDist;
    if (a) a->SetDestination(target->position());
    for (const auto& animator : characterAnimators)
        if (auto* c = animator.Get()) c->SetVelocity(_targetValue);
    // Walking and animation above run on every call that gets this far; only the item transfer
    // waits for arrival and for the pause to end.
    if (!(_canInteract && isReady && _isReached)) return;
    auto* stack = stacker.Get();
    Storage* storage = relatedStorageRef.Get();
    if (stack && storage) {
        if (taskCycle == TaskCycles::DropItem) {
            // Drops only while the input has room and the stack has something to give; otherwise
            // the turn passes without a transfer.
            if (!storage->isFull && stack->CurrentStackState() != StackStates::Empty) stack->DropOneItem(*storage);
        } else if (storage->currentState != Storage::State::Empty) {
            stack->AddOneItem(storage->TakeLastItem());
        }
    }
    // Closes the gate for collectDuration seconds, or 0.05 without a stack, so items move one at a
    // time instead of one per call.
    _canInteract = false;
    StartCoroutine(PauseInteraction(stack ? stack->collectDuration : 0.05f));
}

engine::Routine SuperWorkerBrain::PauseInteraction(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _canInteract = true;
    // Runs the next step at once when the pause ends; the checks at the top of CheckTasks still
    // apply if the helper was reset meanwhile.
    CheckTasks();
}

}  // namespace Game::Scripts

/*
 * Drives the worker as a two-state cycle. Logic runs the state in taskCycle, and on entering a
 * state it claims a storage through GetStorage, walks to it and waits for the stack to become full
 * or empty. Release then hands the claim back to the area controller before the state flips. The
 * flags oneTimeCollectFind and oneTimeDropFind mark a claim still to be made, so one claim lasts
 * for the whole state. The game manager's events keep _currentArea and _currentRoom up to date,
 * and Logic compares them with the worker's own area and room.
 */
#include "game/characters/staff/AIWorkerEasyBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/AreaController.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::StackStates;

void AIWorkerEasyBrain::InitProperties() {
    Release();  // an upgrade mid-cycle must not keep a storage out of `available` for good
    CharacterBrainBase::InitProperties();
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent) agent->SetEnabled(true);
    oneTimeCollectFind = true;
    taskCycle = TaskCycles::TakeItem;
    ApplyAgentSettings();
    if (auto* stack = stacker.Get()) stack->InitStackProperties(true);
    if (Character* character = _character.Get()) character->InitCharacterPersistData();
    if (auto* manager = WorkerManager::Instance(); manager && characterItem)
        areaController = manager->GetArea(areaType, characterItem->gameAreaLevel);
    // A second call within spawnDelay replaces the pending start, so two delays never run side by
    // side and restart the cycle twice.
    if (_startDelay) StopCoroutine(_startDelay);
    _startDelay = StartCoroutine(StartAfterDelay());
    if (auto* gameManager = Managers::GameManager::Instance()) _currentRoom = gameManager->currentRoom;
    onInit.Raise();
}

// Logic stands still until isWorking is set here for the first time, which gives a new worker its
// pause of spawnDelay seconds.
engine::Routine AIWorkerEasyBrain::StartAfterDelay() {
    co_await engine::WaitForSeconds(spawnDelay);
    isWorking = true;
    oneTimeCollectFind = true;
    isReady = true;
}

void AIWorkerEasyBrain::OnEnable() {
    if (auto* gameManager = Managers::GameManager::Instance()) {
        gameManager->onAreaLevelChanged.Attach(this, &AIWorkerEasyBrain::CheckArea);
        gameManager->onRoomChanged.Attach(this, &AIWorkerEasyBrain::CheckArea);
        // Remembers which manager was attached to, so OnDisable detaches from that same object
        // even if Instance() returns another one, or none, by then.
        _listening = gameManager;
    }
}

void AIWorkerEasyBrain::OnDisable() {
    if (auto* gameManager = _listening.Get()) {
        gameManager->onAreaLevelChanged.Detach(this, &AIWorkerEasyBrain::CheckArea);
        gameManager->onRoomChanged.Detach(this, &AIWorkerEasyBrain::CheckArea);
    }
    _listening = nullptr;
}

void AIWorkerEasyBrain::CheckArea() {
    if (auto* gameManager = Managers::GameManager::Instance()) {
        _currentArea = gameManager->currentAreaLevel;
        _currentRoom = gameManager->currentRoom;
    }
}

void AIWorkerEasyBrain::OnCharacterLevelUpgrade(const CharacterItemPtr& item) {
    const auto& data = PersistData();
    // Upgrades are matched by id, so an upgrade of another character leaves this worker's cycle
    // and claim untouched.
    if (item && data && item->id == data->id) InitProperties();
}

void AIWorkerEasyBrain::Movement() { WalkTo(target.Get()); }

// Making its own position the destination ends the current path without touching the agent's speed
// or the claimed storage, so a worker that stops for a room change can resume where it left off.
void AIWorkerEasyBrain::StandStill() {
    testVelocity = 0.0f;
    if (CharacterAnimator* animator = Animator()) animator->SetVelocity(0.0f);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(transform()->position());
}

void AIWorkerEasyBrain::ResetSpeed() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (const auto& data = PersistData(); agent && data) agent->SetSpeed(data->movementSpeed);
}

// The storage reference is kept on purpose after the release: the next GetStorage(true) reads its
// currency type. Releasing twice is harmless because AddStorage skips a storage that is already
// available.
void AIWorkerEasyBrain::Release() {
    if (AreaController* area = areaController.Get()) area->AddStorage(storage.Get());
}

bool AIWorkerEasyBrain::GetStorage(bool isInput) {
    AreaController* area = areaController.Get();
    using CurrencyType = ZorvStudio::ArcadeIdleSystem::Storage::CurrencyType;
    // For an input, storage still points at the output just emptied from, so its kind decides
    // where the load goes: after a Drink output, a Drink input is asked for. Without a storage the
    // kind falls back to Pizza; for an output the area draws the kind itself and ignores this
    // value.
    const CurrencyType kind = isInput && storage ? storage->currencyType : CurrencyType::Pizza;
    ZorvStudio::ArcadeIdleSystem::Storage* claimed =
        area ? area->GetStorage(isInput, transform()->position(), kind) : nullptr;
    if (!claimed) {
        // Logic retries each frame, so the flag limits a lasting shortage to one warning. The next
        // successful claim clears it, and a later shortage is logged again.
        if (!_warnedNoStorage) {
            _warnedNoStorage = true;
            engine::Log::Warning(engine::StrCat("AIWorkerEasyBrain on '", gameObject()->name(), "': its area has no ",
                                                isInput ? "input" : "output",
                                                " of the kind it needs; it stands and tries again each frame."));
        }
        return false;
    }
    _warnedNoStorage = false;
    storage = claimed;
    target = claimed->workerPoint.Get() ? claimed->workerPoint.Get() : claimed->transform();
    return true;
}

void AIWorkerEasyBrain::Logic() {
    if (!isWorking || workArea != _currentArea || roomType != _currentRoom) {
        StandStill();
        return;
    }
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    auto* stack = stacker.Get();
    testVelocity = agent ? agent->velocity().magnitude() : 0.0f;
    // The stack is marked ready only when the worker has nearly stopped: 0.19 counts as standing,
    // 0.2 does not. Without an agent the velocity is 0 and the stack is ready.
    if (stack) stack->isReady = testVelocity < 0.2f;
    if (!isReady) return;
    if (CharacterAnimator* animator = Animator()) animator->SetVelocity(std::min(testVelocity, 1.0f));
    if (!stack) return;
    if (taskCycle == TaskCycles::TakeItem) {
        if (oneTimeCollectFind) {
            ResetSpeed();
            // On failure the flag stays set, so the claim is tried again on the next frame and
            // taskCycle does not move on.
            if (!GetStorage(false)) {
                StandStill();
                return;
            }
            oneTimeCollectFind = false;
        }
        Movement();
        if (stack->CurrentStackState() == StackStates::Full) {
            oneTimeDropFind = true;
            // The output goes back to the area before an input is claimed, so other workers can
            // claim it while this one carries its load.
            Release();
            taskCycle = TaskCycles::DropItem;
            onFull.Raise();
        }
    } else {
        if (oneTimeDropFind) {
            ResetSpeed();
            if (!GetStorage(true)) {
                StandStill();
                return;
            }
            oneTimeDropFind = false;
        }
        Movement();
        if (stack->CurrentStackState() == StackStates::Empty) {
            oneTimeCollectFind = true;
            Release();
            taskCycle = TaskCycles::TakeItem;
            onEmpty.Raise();
        }
    }
}

}  // namespace Game::Scripts

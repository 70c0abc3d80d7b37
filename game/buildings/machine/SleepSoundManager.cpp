/*
 * Start subscribes to the enter and exit events of the level's complex items, and each event
 * refreshes one cached flag. Update reads that flag every frame, works out whether someone is
 * asleep and passes the answer to CheckState, which owns the snore timer.
 */
#include "game/buildings/machine/SleepSoundManager.h"

#include "engine/core/Time.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {
Managers::ComplexItem* LevelGate() {
    auto* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? level->complexItem.Get() : nullptr;
}
}  // namespace

void SleepSoundManager::Start() {
    if (auto* persist = Managers::PersistManager::Instance()) _isCafeUnlocked = persist->isCafeUnlocked();
    Managers::ComplexItem* gate = LevelGate();
    if (!gate) return;
    // The events belong to other objects and nothing here detaches, so the handler holds a Ref and
    // does nothing once this manager is gone.
    engine::Ref<SleepSoundManager> self(this);
    auto check = [self] {
        if (auto* s = self.Get()) s->CheckComplexItems();
    };
    for (const auto& ref : gate->otherComplexItems) {
        Managers::ComplexItem* item = ref.Get();
        if (!item) continue;
        item->onEnter.Attach(check);
        item->onExit.Attach(check);
    }
}

void SleepSoundManager::CheckComplexItems() {
    Managers::ComplexItem* gate = LevelGate();
    _isComplexItemEnabled = gate && gate->IsAnyComplexItemEnabled();
}

bool SleepSoundManager::IsManagerSleeping() const {
    AIManagerBrain* brain = aiManagerBrain.Get();
    return brain && brain->isSleeping;
}

// A live entry in chefTransforms counts as a sleeping chef.
bool SleepSoundManager::AnyChefSleeping() const {
    auto* workers = WorkerManager::Instance();
    if (!workers) return false;
    for (const auto& ref : workers->chefTransforms)
        if (ref) return true;
    return false;
}

void SleepSoundManager::Update() {
    // Returning before CheckState freezes the timer, so snoring resumes part-way through its
    // interval.
    if (_isComplexItemEnabled || isDisabled) return;
    bool state = IsManagerSleeping();
    if (!_isCafeUnlocked && AnyChefSleeping()) state = true;
    CheckState(state);
}

// With soundRange 1, waking hours hold the timer at 1.0. A first sleeping frame of 0.02 s makes it
// 1.02, which plays the sound and restarts from 0; the next comes after just over a second.
void SleepSoundManager::CheckState(bool state) {
    if (!state) {
        // The first snore comes one frame after sleeping starts.
        _timer = soundRange;
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer > soundRange) {
        if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound(kSleepSound, 0.5f);
        _timer = 0.0f;
    }
}

}  // namespace Game::Scripts

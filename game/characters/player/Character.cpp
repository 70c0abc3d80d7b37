/*
 * Passes each frame to the brain on the same object, and turns standing in a storage trigger into
 * one event. Stay contacts add time until the wait is over; then the states of the storage and the
 * stack decide whether the event goes out, and a refusal is tried again on the next stay. Leaving
 * the trigger, or a contact that falls silent, clears the timer and flags and stops the stack's
 * routines. Start takes the wait length from the game settings.
 */
#include "game/characters/player/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

ICharacter* Character::CharacterProps() {
    // The plain interface pointer can't tell when its object is gone, so the owner's Ref guards
    // it: once that is empty, the pointer is cleared and the components are searched again. The
    // first one that implements ICharacter wins.
    if (!_characterPropsOwner) {
        _characterProps = nullptr;
        for (auto* behaviour : gameObject()->GetComponents<engine::Behaviour>()) {
            if (auto* brain = dynamic_cast<ICharacter*>(behaviour)) {
                _characterProps = brain;
                _characterPropsOwner = behaviour;
                break;
            }
        }
    }
    return _characterProps;
}

void Character::ResetZoneWait() {
    _isZoneWaitCompleted = false;
    executeEventOnce = false;
    _timer = 0.0f;
}

void Character::InitCharacterPersistData() {
    if (ICharacter* brain = CharacterProps())
        brain->SetPersistData(ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(brain->CharacterItem()));
}

PlayerBrain* Character::LevelPlayerBrain() {
    if (PlayerBrain* known = _playerBrain.Get()) return known;
    auto* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    _playerBrain = refs ? refs->playerBrain.Get() : nullptr;
    return _playerBrain.Get();
}

void Character::SetIdleStack(IdleStack* stack) {
    _idleStack = stack;
    _hasIdleStack = stack != nullptr;
}

void Character::Start() {
    _contacts.reserve(kContactsAtOnce);
    _hasIdleStack = _idleStack.Get() != nullptr;
    // A magnitude of 0.1 counts as moving for the player, whose limit is 0.02, but as standing for
    // a character with the limit of 0.5.
    _speedCheck = _characterType == CharacterType::Player ? 0.02f : 0.5f;
    _waitDuration = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().characterZoneWaitDuration;
    // Called only to fill the cached reference early; StorageAllows asks again when it needs the
    // brain.
    LevelPlayerBrain();
    if (_characterType == CharacterType::Player && !useMoneyStacker) {
        if (IdleStack* money = moneyStacker.Get()) engine::Object::Destroy(money->gameObject());
    }
}

void Character::Update() {
    if (ICharacter* brain = CharacterProps()) brain->Logic();
}

void Character::SetCarrying(bool state) {
    // The character's own animator comes first and the brain's is the fallback; with neither, the
    // call does nothing.
    CharacterAnimator* animator = characterAnimator.Get();
    if (!animator) {
        if (ICharacter* brain = CharacterProps()) animator = brain->Animator();
    }
    if (animator) animator->SetCarrying(state);
}

std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> Character::brainCharacterItem() const {
    const ICharacter* brain = CharacterProps();
    return brain ? brain->CharacterItem() : nullptr;
}

std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData> Character::persistData() const {
    const ICharacter* brain = CharacterProps();
    return brain ? brain->PersistData() : nullptr;
}

namespace {

bool IsStorageLayer(const engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    return layer == Character::kStorageLayer || layer == Character::kOutputStorageLayer;
}

}  // namespace

void Character::OnTriggerStay(engine::Collider& other) {
    IdleStack* stack = _idleStack.Get();
    if (!_hasIdleStack || !stack) return;
    // Set before the layer check, so any trigger refreshes it while there is a stack. The wait
    // below doesn't depend on it.
    _isCharacterStopped = magnitude >= -_speedCheck && magnitude <= _speedCheck;
    if (!IsStorageLayer(other)) return;
    NoteContact(other);
    _timer += engine::Time::deltaTime();
    if (_timer < _waitDuration) return;
    _isZoneWaitCompleted = true;
    if (executeEventOnce) return;
    // A refusal leaves both the timer and executeEventOnce as they are, so the next stay asks
    // again without a new wait.
    if (!StorageAllows(other, *stack)) return;
    // Set before the event is raised, so a listener that calls ClearZoneWaitFired keeps its effect
    // and a later stay can fire again.
    executeEventOnce = true;
    _zoneWaitCompleted.Raise(other);
}

bool Character::StorageAllows(engine::Collider& other, IdleStack& stack) {
    using ZorvStudio::ArcadeIdleSystem::StackStates;
    using Storage = ZorvStudio::ArcadeIdleSystem::Storage;
    auto* storage = other.GetComponentInParent<Storage>();
    if (!storage) return false;
    // Dropping into an input storage needs room there and something on the stack; taking from an
    // output storage, below, needs the reverse.
    if (dynamic_cast<ZorvStudio::ArcadeIdleSystem::InputStorage*>(storage))
        return storage->currentState != Storage::State::Full && stack.CurrentStackState() != StackStates::Empty;
    if (!dynamic_cast<ZorvStudio::ArcadeIdleSystem::OutputStorage*>(storage)) return false;
    // The player goes first at an output storage: while it is there, others are refused until the
    // player's own stack is full.
    if (storage->hasPlayer && _characterType != CharacterType::Player) {
        PlayerBrain* player = LevelPlayerBrain();
        IdleStack* playerStack = player ? player->stacker.Get() : nullptr;
        if (!playerStack) {
            // This check can run on every stay, so the flag keeps the error to one line per
            // character.
            if (!_warnedNoPlayerBrain) {
                _warnedNoPlayerBrain = true;
                engine::Log::Error(engine::StrCat("Character '", gameObject()->name(),
                                                  "': the storage has the player, but no level player brain with a "
                                                  "stack is found; it waits until the player leaves."));
            }
            return false;
        }
        if (!playerStack->IsFull()) return false;
    }
    return storage->currentState != Storage::State::Empty && stack.CurrentStackState() != StackStates::Full;
}

void Character::OnTriggerExit(engine::Collider& other) {
    // Dropped before the early return, so FixedUpdate doesn't later take this contact for one that
    // ended silently and reset a second time.
    DropContact(other);
    if (!_hasIdleStack || !IsStorageLayer(other)) return;
    ResetStates();
}

void Character::NoteContact(engine::Collider& other) {
    for (StorageContact& c : _contacts) {
        if (c.collider.Get() == &other) {
            c.lastStep = _fixedStep;
            return;
        }
    }
    _contacts.push_back({engine::Ref<engine::Collider>(&other), _fixedStep});
}

void Character::DropContact(engine::Collider& other) {
    std::erase_if(_contacts, [&other](const StorageContact& c) { return c.collider.Get() == &other; });
}

// Runs before the step's physics: a contact that sent no stay in the step before has ended.
void Character::FixedUpdate() {
    bool ended = false;
    std::erase_if(_contacts, [this, &ended](const StorageContact& c) {
        // A contact last seen in step 7 is kept while the counter is still 7, which then becomes
        // 8. If no stay follows, the next run compares 7 with 8 and removes it.
        const bool gone = !c.collider || c.lastStep != _fixedStep;
        ended = ended || gone;
        return gone;
    });
    ++_fixedStep;
    if (ended && _hasIdleStack) ResetStates();
}

// Unlike ResetZoneWait, this also stops the stack's routines, so a transfer doesn't run on after
// the character has left.
void Character::ResetStates() {
    _isZoneWaitCompleted = false;
    executeEventOnce = false;
    _timer = 0.0f;
    if (IdleStack* stack = _idleStack.Get()) stack->StopRoutines();
}

}  // namespace Game::Scripts

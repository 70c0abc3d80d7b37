/*
 * Connects a walking figure to whichever component on its object implements ICharacter, and
 * forwards each frame to that brain's Logic. The brain is looked up through CharacterProps, which
 * the frame step and the saved-data load share. Start derives the speed check and zone wait from
 * the character type and game settings, so the type has to be set before Start runs.
 */
#include "game/characters/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/PlayerBrain.h"
#include "game/characters/PlayerRefs.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

ICharacter* Character::CharacterProps() {
    // The raw interface pointer is trusted only while the owner reference is alive. Once that
    // behaviour is gone, the pointer is cleared and the components are searched again, the first
    // match winning.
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
    // Kept in step with the reference here; Start works it out again for a stack assigned without
    // this setter.
    _hasIdleStack = stack != nullptr;
}

void Character::Start() {
    _hasIdleStack = _idleStack.Get() != nullptr;
    _speedCheck = _characterType == CharacterType::Player ? 0.02f : 0.5f;
    _waitDuration = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().characterZoneWaitDuration;
    LevelPlayerBrain();
    // Only a player without useMoneyStacker loses the money stack, and its whole object goes;
    // other characters keep theirs.
    if (_characterType == CharacterType::Player && !useMoneyStacker) {
        if (IdleStack* money = moneyStacker.Get()) engine::Object::Destroy(money->gameObject());
    }
}

void Character::Update() {
    if (ICharacter* brain = CharacterProps()) brain->Logic();
}

}  // namespace Game::Scripts

#pragma once
// The walking figure's hub: runs its brain's per-frame logic.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/carrying/CarryingInterfaces.h"
#include "game/carrying/CharacterType.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/ICharacter.h"

namespace Game::Scripts {

class CharacterAnimator;
class PlayerBrain;

class Character : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::ICarryingCharacter {
public:
    using CharacterType = ZorvStudio::ArcadeIdleSystem::CharacterType;
    using IdleStack = ZorvStudio::ArcadeIdleSystem::IdleStack;

    engine::Ref<CharacterAnimator> characterAnimator;
    bool executeEventOnce = false;
    float magnitude = 0.0f;  // the joystick's, written by the player brain; 0 for everyone else
    engine::Ref<IdleStack> moneyStacker;  // an optional second stack for money
    bool useMoneyStacker = false;          // keep the money stack (player only)

    // Who this is; the player is Player.
    CharacterType characterType() const override { return _characterType; }
    void SetCharacterType(CharacterType type) { _characterType = type; }
    // The carried stack; a character without one never waits in zones.
    IdleStack* idleStack() const override { return _idleStack.Get(); }
    void SetIdleStack(IdleStack* stack);
    // Computed each stay contact: the character stands still.
    bool isCharacterStopped() const override { return _isCharacterStopped; }
    void ClearZoneWaitFired() override { executeEventOnce = false; }

    // The brain on this object, looked up on first use; null when there is none.
    ICharacter* CharacterProps();
    bool IsZoneWaitCompleted() const { return _isZoneWaitCompleted; }
    void SetIsZoneWaitCompleted(bool value) { _isZoneWaitCompleted = value; }
    // The next wait starts from zero; the stack's routines are left alone.
    void ResetZoneWait();
    // The brain's saved stats, from the wallet.
    void InitCharacterPersistData();

    float speedCheck() const { return _speedCheck; }
    float waitDuration() const { return _waitDuration; }

    void Start() override;
    void Update() override;

protected:
    // The level's player brain, read again while none was found; null without a level.
    PlayerBrain* LevelPlayerBrain();

    engine::Ref<PlayerBrain> _playerBrain;
    float _timer = 0.0f;
    float _waitDuration = 1.0f;
    float _speedCheck = 0.5f;
    bool _hasIdleStack = false;
    CharacterType _characterType = CharacterType::AI;
    engine::Ref<IdleStack> _idleStack;
    bool _isCharacterStopped = false;

private:
    engine::Ref<engine::Behaviour> _characterPropsOwner;
    ICharacter* _characterProps = nullptr;
    bool _isZoneWaitCompleted = false;
};

}  // namespace Game::Scripts

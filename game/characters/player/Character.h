#pragma once
// The walking figure's hub: runs its brain's per-frame logic, and the zone wait that lets a
// character collect from or drop into a storage simply by standing in its trigger.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/carrying/CharacterType.h"
#include "game/carrying/ICarryingCharacter.h"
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
    float magnitude = 0.0f;               // the joystick's, written by the player brain; 0 for everyone else
    engine::Ref<IdleStack> moneyStacker;  // an optional second stack for money
    bool useMoneyStacker = false;         // keep the money stack (player only)

    // Who this is; the player is Player.
    CharacterType characterType() const override { return _characterType; }
    void SetCharacterType(CharacterType type) { _characterType = type; }
    // The carried stack; a character without one never waits in zones.
    IdleStack* idleStack() const override { return _idleStack.Get(); }
    void SetIdleStack(IdleStack* stack);
    // Computed each stay contact: the character stands still.
    bool isCharacterStopped() const override { return _isCharacterStopped; }
    void ClearZoneWaitFired() override { executeEventOnce = false; }
    // Raised once per stay with the storage's collider; the carried stack listens.
    engine::Event<engine::Collider&>* zoneWaitCompleted() override { return &_zoneWaitCompleted; }
    void SetCarrying(bool state) override;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> brainCharacterItem() const override;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData> persistData() const override;

    // The brain on this object, looked up on first use; null when there is none.
    ICharacter* CharacterProps();
    const ICharacter* CharacterProps() const { return const_cast<Character*>(this)->CharacterProps(); }
    bool IsZoneWaitCompleted() const override { return _isZoneWaitCompleted; }
    void SetIsZoneWaitCompleted(bool value) { _isZoneWaitCompleted = value; }
    // The next wait starts from zero; the stack's routines are left alone.
    void ResetZoneWait();
    // The brain's saved stats, from the wallet.
    void InitCharacterPersistData() override;

    float speedCheck() const { return _speedCheck; }
    float waitDuration() const { return _waitDuration; }

    void Start() override;
    void Update() override;
    // A storage contact that ended without an exit (the physics sends none when a collider is
    // switched off or its object hidden or destroyed) resets the wait as a walk out would.
    void FixedUpdate() override;
    // The zone wait: time in storage triggers (layers 3 and 11) counts toward the wait.
    void OnTriggerStay(engine::Collider& other) override;
    // Leaving a storage trigger resets the wait and stops the stack's routines.
    void OnTriggerExit(engine::Collider& other) override;

    static constexpr int kStorageLayer = 3;
    static constexpr int kOutputStorageLayer = 11;

protected:
    // Whether the storage's and the stack's states let the wait fire now.
    bool StorageAllows(engine::Collider& other, IdleStack& stack);
    void ResetStates();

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
    // A storage trigger touched in a fixed step, and the last step it sent a stay.
    struct StorageContact {
        engine::Ref<engine::Collider> collider;
        uint32_t lastStep = 0;
    };
    void NoteContact(engine::Collider& other);
    void DropContact(engine::Collider& other);

    std::vector<StorageContact> _contacts;
    static constexpr size_t kContactsAtOnce = 4;  // storage triggers touched at once, reserved at start
    uint32_t _fixedStep = 0;
    engine::Ref<engine::Behaviour> _characterPropsOwner;
    ICharacter* _characterProps = nullptr;
    engine::Event<engine::Collider&> _zoneWaitCompleted;
    bool _warnedNoPlayerBrain = false;
    bool _isZoneWaitCompleted = false;
};

}  // namespace Game::Scripts

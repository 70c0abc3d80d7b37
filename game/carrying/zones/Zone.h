#pragma once
// A trigger area on the ground that fills while an allowed, visible character stays in it and then
// fires once per stay. Every enter, stay and exit is published through one ZoneAction record.
#include "engine/core/Event.h"
#include "engine/core/WeakInterface.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Tween.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IPlayerHub.h"
#include "game/carrying/zones/ScaleFade.h"
#include "game/carrying/zones/ZoneAction.h"

namespace ZorvStudio::ArcadeIdleSystem {

enum class AllowedCharacterBitmaskEnum { Player = 1, AI = 2, All = 3 };

class Zone : public engine::MonoBehaviour {
public:
    AllowedCharacterBitmaskEnum allowCharacters = AllowedCharacterBitmaskEnum::Player;
    float actionStartDuration = 1.0f;
    engine::Event<> onZoneWaitComplete;
    engine::Event<> onZoneExit;
    engine::Event<> onZoneEnter;
    engine::Event<ZoneAction&> onZoneAction;
    ZoneAction zoneAction;
    float timer = 0.0f;
    bool fillOnPlayerStopped = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IsAllowed(CharacterType type) const;
    bool IsFillBlockedByPlayerMovement() const;
    void SetCurrentLock(bool state) {
        if (_useLockVariant) _isLocked = state;
    }
    void SetVariantLock(bool state) { _useLockVariant = state; }
    // A running payment stops, and the zone can fill again once unlocked.
    void SetCharacterExit() { zoneAction.zoneState = ZoneState::CharacterExit; }
    bool HasCharacter() const { return _hasCharacter; }
    bool isLocked() const { return _isLocked; }
    float progress() const { return _progress; }

    // Shrinks the zone away (OutBack) and deactivates it; at once, returning no tween, for 0 or
    // when it is inactive.
    virtual engine::Tween HideZone(float duration);
    // Activates the zone, growing it from nothing (OutBack) unless the duration is 0 or it is active.
    virtual void ShowZone(float duration);

protected:
    // The allowed character on the collider, as a behaviour; null for anyone else.
    engine::Behaviour* AllowedCharacter(engine::Collider& other, ICarryingCharacter** character = nullptr) const;
    bool IsPlayerVisible() const;
    bool IsPlayerStopped() const;
    // One fixed step of filling: the timer grows, and when it reaches the duration the zone fires
    // (OnFilled); the record is raised either way.
    void FillStep(engine::Behaviour* character, engine::Collider& other);
    // Right after the zone fired: it locks (when it uses the lock variant).
    virtual void OnFilled() { SetCurrentLock(true); }
    // Timer and progress 0 and the record raised with the state.
    void ResetAndRaise(ZoneState state, engine::Behaviour* character, engine::Collider& other);

    float _progress = 0.0f;
    engine::WeakInterface<IPlayerHub> _brain;
    bool _isLocked = false;
    bool _useLockVariant = true;
    bool _hasCharacter = false;
    ScaleFade _fade;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

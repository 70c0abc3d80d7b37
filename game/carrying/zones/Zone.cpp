/*
 * Turns physics trigger callbacks into a fill timer and events. A callback first passes
 * AllowedCharacter; enter and exit then rewrite the shared zoneAction record and raise it, while
 * stay runs FillStep until the timer reaches the duration. After that the ReadyForAction state
 * and, with the lock variant, the lock keep the zone from filling again; leaving clears both.
 */
#include "game/carrying/zones/Zone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/carrying/CarryingSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

void Zone::Start() {
    zoneAction = ZoneAction{};
    _brain = CarryingSeams::PlayerHub();
}

bool Zone::IsAllowed(CharacterType type) const {
    int bits = 0;
    if (type == CharacterType::Player)
        bits = static_cast<int>(AllowedCharacterBitmaskEnum::Player);
    else if (type == CharacterType::AI)
        bits = static_cast<int>(AllowedCharacterBitmaskEnum::AI);
    // The enum values are bits: an AI is 2, which a Player zone (1) refuses and an All zone (3)
    // accepts. A type that is neither gives 0 and is refused.
    return (bits & static_cast<int>(allowCharacters)) != 0;
}

// Without a player hub the player counts as visible and standing still.
bool Zone::IsPlayerVisible() const {
    IPlayerHub* hub = _brain.Get();
    return !hub || hub->IsPlayerVisible();
}

bool Zone::IsPlayerStopped() const {
    IPlayerHub* hub = _brain.Get();
    return !hub || hub->IsPlayerStopped();
}

bool Zone::IsFillBlockedByPlayerMovement() const { return fillOnPlayerStopped && !IsPlayerStopped(); }

engine::Behaviour* Zone::AllowedCharacter(engine::Collider& other, ICarryingCharacter** out) const {
    auto* character = other.gameObject()->GetComponent<ICarryingCharacter>();
    if (!character || !IsAllowed(character->characterType())) return nullptr;
    if (out) *out = character;
    return dynamic_cast<engine::Behaviour*>(character);
}

void Zone::ResetAndRaise(ZoneState state, engine::Behaviour* character, engine::Collider& other) {
    timer = 0.0f;
    _progress = 0.0f;
    zoneAction.SetFields(0.0f, state, character, &other);
    onZoneAction.Raise(zoneAction);
}

void Zone::OnTriggerStay(engine::Collider& other) {
    engine::Behaviour* character = AllowedCharacter(other);
    if (!character) return;
    // Checked before the ready state and the lock, so an unseen player resets even a filled zone;
    // a lock stays on, though.
    if (!IsPlayerVisible()) {
        ResetAndRaise(ZoneState::CharacterStay, character, other);
        return;
    }
    if (zoneAction.zoneState == ZoneState::ReadyForAction || (_useLockVariant && _isLocked) ||
        IsFillBlockedByPlayerMovement())
        return;
    FillStep(character, other);
}

void Zone::FillStep(engine::Behaviour* character, engine::Collider& other) {
    timer += engine::Time::fixedDeltaTime();
    _progress = timer / actionStartDuration;  // not clamped: above 1 on the step that fills
    zoneAction.zoneState = ZoneState::CharacterStay;
    if (timer >= actionStartDuration) {
        // With steps of 0.02 and a duration of 0.05, the third step brings the timer to 0.06 and
        // fires with progress 1.2. The timer restarts, but _progress keeps 1.2, so the record
        // still reports a full bar.
        timer = 0.0f;
        zoneAction.zoneState = ZoneState::ReadyForAction;
        // Handlers here still find the previous step's progress and character in the record;
        // onZoneAction handlers run after OnFilled and so see its lock already set.
        onZoneWaitComplete.Raise();
        OnFilled();
    }
    zoneAction.progress = _progress;
    zoneAction.character = character;
    zoneAction.collider = &other;
    onZoneAction.Raise(zoneAction);
}

void Zone::OnTriggerEnter(engine::Collider& other) {
    engine::Behaviour* character = AllowedCharacter(other);
    if (!character) return;
    if (!IsPlayerVisible()) {
        ResetAndRaise(ZoneState::CharacterStay, character, other);
        return;
    }
    _progress = 0.0f;  // the timer keeps its value
    zoneAction.SetFields(0.0f, ZoneState::CharacterEnter, character, &other);
    onZoneAction.Raise(zoneAction);
    onZoneEnter.Raise();
    _hasCharacter = true;
}

void Zone::OnTriggerExit(engine::Collider& other) {
    engine::Behaviour* character = AllowedCharacter(other);
    if (!character) return;
    ResetAndRaise(ZoneState::CharacterExit, character, other);
    onZoneExit.Raise();
    // Released after the handlers have run, so that the next stay can fill.
    SetCurrentLock(false);
    _hasCharacter = false;
}

engine::Tween Zone::HideZone(float duration) {
    if (duration != 0.0f && gameObject()->activeSelf())
        return _fade.Shrink(*transform(), duration, engine::Ease::OutBack);
    // Stopping also cancels an activation due at the end of a grow, and puts the full scale back
    // for the next show.
    _fade.Stop();
    gameObject()->SetActive(false);
    return {};
}

void Zone::ShowZone(float duration) {
    const bool wasActive = gameObject()->activeSelf();
    // A zone caught in the middle of a hide is still active: stopping the shrink restores its
    // scale and drops the deactivation, so it needs no new grow.
    _fade.Stop();
    if (duration == 0.0f || wasActive) {
        gameObject()->SetActive(true);
        return;
    }
    _fade.Grow(*transform(), duration, engine::Ease::OutBack);
}

}  // namespace ZorvStudio::ArcadeIdleSystem

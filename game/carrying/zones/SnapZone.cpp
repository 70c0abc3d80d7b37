/*
 * Runs two things side by side while an allowed character stays: the base class's fill, and a snap
 * that moves and turns the character to the pose of a marker object. Each has its own flag so that
 * it happens once per stay, and leaving clears both. OnEnable must have found the marker, or the
 * snap moves nothing.
 */
#include "game/carrying/zones/SnapZone.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/state/managers/FeedbackManager.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {

// Adds full turns until the angle is not negative: -90 becomes 270 and -450 ends at 270 too.
float Positive(float angle) {
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

}  // namespace

void SnapZone::OnEnable() {
    if (engine::GameObject* direction = directionObject.Get()) {
        _rotatePosTransform = direction->transform();
        direction->SetActive(false);
    }
}

void SnapZone::DisableZone() {
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(false);
}

void SnapZone::StopSnap() {
    engine::Tweens::KillById(kRotateTweenId);
    engine::Tweens::KillById(kMoveTweenId);
}

void SnapZone::OnTriggerStay(engine::Collider& other) {
    ICarryingCharacter* character = nullptr;
    if (_isDisabled || IsFillBlockedByPlayerMovement()) return;
    engine::Behaviour* who = AllowedCharacter(other, &character);
    if (!who) return;
    // FillStep puts the state back to CharacterStay, so without this flag the zone would fill
    // again and again during one stay.
    if (!_hasEventRaised) FillStep(who, other);
    if (character->isCharacterStopped()) {
        if (_hasMyEventRaised) return;
        _hasMyEventRaised = true;
        if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
            feedback->GenerateHaptic(Game::Scripts::Managers::HapticType::LightImpact);
        SnapTransform(*who->transform());
    } else {
        // Walking on ends the tweens, but the flag stays set, so stopping again does not snap
        // until the character has left.
        StopSnap();
    }
}

void SnapZone::SnapTransform(engine::Transform& tr) {
    engine::Transform* pose = _rotatePosTransform.Get();
    if (!pose) return;
    _isRotating = true;
    const engine::Vector3 e = pose->eulerAngles();
    engine::DORotate(tr, engine::Vector3(Positive(e.x), Positive(e.y), Positive(e.z)), rotateDuration)
        .SetId(kRotateTweenId);
    const engine::Vector3 at = pose->position();
    // The height stays the character's own: with a pose at (4, 0, 7), a character at height 1.2
    // goes to (4, 1.2, 7).
    engine::DOMove(tr, engine::Vector3(at.x, tr.position().y, at.z), rotateDuration).SetId(kMoveTweenId);
}

void SnapZone::OnTriggerExit(engine::Collider& other) {
    Zone::OnTriggerExit(other);
    engine::Behaviour* who = AllowedCharacter(other);
    if (!who) return;
    ResetAndRaise(ZoneState::CharacterExit, who, other);
    onZoneExit.Raise();
    _hasEventRaised = false;
    _isRotating = false;
    _hasMyEventRaised = false;
    StopSnap();
}

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// The one record a zone passes with every enter, stay and exit.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace ZorvStudio::ArcadeIdleSystem {

enum class ZoneState { Idle = 0, CharacterEnter = 1, CharacterStay = 2, CharacterExit = 3, ReadyForAction = 4 };

struct ZoneAction {
    float progress = 0.0f;
    ZoneState zoneState = ZoneState::Idle;
    engine::Ref<engine::Behaviour> character;  // ICarryingCharacter that caused the event
    engine::Ref<engine::Collider> collider;

    void SetFields(float newProgress, ZoneState state, engine::Behaviour* newCharacter, engine::Collider* newCollider) {
        progress = newProgress;
        zoneState = state;
        character = newCharacter;
        collider = newCollider;
    }
};

}  // namespace ZorvStudio::ArcadeIdleSystem

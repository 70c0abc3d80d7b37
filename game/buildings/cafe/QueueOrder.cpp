/*
 * Tracks the player's presence in the zone with one flag and passes its inverse to the stack of an
 * AI worker inside. Enter and exit react only to the player, while stay reacts only to AI workers.
 */
#include "game/buildings/cafe/QueueOrder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/stack/IdleStack.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::CharacterType;
using ZorvStudio::ArcadeIdleSystem::ICarryingCharacter;

namespace {
ICarryingCharacter* CharacterOf(engine::Collider& collider) {
    return collider.gameObject()->GetComponent<ICarryingCharacter>();
}
}  // namespace

void QueueOrder::OnTriggerEnter(engine::Collider& other) {
    ICarryingCharacter* character = CharacterOf(other);
    if (character && character->characterType() == CharacterType::Player) playerHasCome = true;
}

void QueueOrder::OnTriggerStay(engine::Collider& other) {
    ICarryingCharacter* character = CharacterOf(other);
    if (!character || character->characterType() != CharacterType::AI) return;
    // Written on every stay callback rather than once on entry, so a worker already inside follows
    // the flag when the player comes or goes.
    if (auto* stack = character->idleStack()) stack->canJoinZone = !playerHasCome;
}

void QueueOrder::OnTriggerExit(engine::Collider& other) {
    ICarryingCharacter* character = CharacterOf(other);
    if (character && character->characterType() == CharacterType::Player) playerHasCome = false;
}

}  // namespace Game::Scripts

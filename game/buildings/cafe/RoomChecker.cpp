/*
 * Works out the player's room when the border volume is left. Start caches the player's transform
 * from the current level; a trigger exit then compares its distance to both room targets and
 * reports the result to the game manager.
 */
#include "game/buildings/cafe/RoomChecker.h"

#include "engine/core/Vector3.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

void RoomChecker::Start() {
    ColliderStateBehaviour::Start();
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    if (auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr)
        _playerTransform = refs->playerTransform;
}

void RoomChecker::OnStateChange(State state) {
    if (state != State::TriggerExit) return;
    engine::Transform* player = _playerTransform.Get();
    engine::Transform* mainTarget = mainRoom.targetTransform.Get();
    engine::Transform* nextTarget = nextRoom.targetTransform.Get();
    Managers::GameManager* game = Managers::GameManager::Instance();
    // If the player, a target or the game manager is missing, the current room stays as it was.
    if (!player || !mainTarget || !nextTarget || !game) return;
    const engine::Vector3 at = player->position();
    // At 4 from the main target and 3 from the next one, the next room is chosen.
    const bool nearerNext =
        engine::Vector3::Distance(at, nextTarget->position()) < engine::Vector3::Distance(at, mainTarget->position());
    game->SetCurrentRoom(nearerNext ? nextRoom.roomType : mainRoom.roomType, gameAreaLevel);
}

}  // namespace Game::Scripts

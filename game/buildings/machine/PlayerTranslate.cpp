/*
 * Switches the belt ride on and off. Trigger events record whether the player is on the belt, and
 * CheckMovement turns that and the machine's working state into a running follower with the player
 * parented, or a stopped one with the player released. The end of the path releases the player,
 * rewinds the marker and checks again.
 */
#include "game/buildings/machine/PlayerTranslate.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "game/buildings/machine/Machine.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

bool PlayerTranslate::CanMove() const {
    Machine* m = machine.Get();
    return m && m->IsWorking() && isCharacterIn;
}

// Keeps the speed as well as applying it, since Start zeroes the follower and EnableAfterStart
// restores the speed from _speed.
void PlayerTranslate::SetSpeed(float sp2) {
    _speed = sp2;
    if (engine::SplineFollower* follower = cubeSplineController.Get()) follower->followSpeed = sp2;
}

void PlayerTranslate::Start() {
    if (auto* levels = Managers::LevelManager::Instance())
        if (Managers::Level* level = levels->CurrentLevel())
            if (level->playerRefs)
                if (auto* refs = Managers::LinkedAs<PlayerRefs>(level->playerRefs, "Level.playerRefs")) {
                    _playerBrain = refs->playerBrain;
                    _playerTransform = refs->playerTransform;
                }
    if (auto* layers = Managers::LayerManager::Instance()) _playerLayerIndex = layers->GetPlayerIndex();
    // The follower stays enabled at speed 0 for the first second, so it does not advance before
    // EnableAfterStart disables it.
    if (engine::SplineFollower* follower = cubeSplineController.Get()) follower->followSpeed = 0.0f;
    StartCoroutine(EnableAfterStart());
}

engine::Routine PlayerTranslate::EnableAfterStart() {
    co_await engine::WaitForSeconds(1.0f);
    if (engine::SplineFollower* follower = cubeSplineController.Get()) {
        follower->SetEnabled(false);
        follower->followSpeed = _speed;
    }
}

// The index stays -1 when no layer manager was found, and then nothing counts as the player.
bool PlayerTranslate::IsPlayer(const engine::Collider& other) const {
    return _playerLayerIndex >= 0 && other.gameObject()->layer() == _playerLayerIndex;
}

void PlayerTranslate::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || isCharacterIn) return;
    isCharacterIn = true;
    if (PlayerBrain* brain = _playerBrain.Get()) brain->ToggleCharacterJumping(true);
    CheckMovement();
}

void PlayerTranslate::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other) || !isCharacterIn) return;
    isCharacterIn = false;
    if (PlayerBrain* brain = _playerBrain.Get()) brain->ToggleCharacterJumping(false);
    CheckMovement();
}

void PlayerTranslate::ReleasePlayer() {
    engine::Transform* player = _playerTransform.Get();
    // The parent is tested for null first, so an unset followerTransform never matches a player
    // without a parent.
    if (player && player->parent() && player->parent() == followerTransform.Get()) player->SetParent(nullptr);
}

// Can be called repeatedly: it derives the whole ride state from CanMove each time.
void PlayerTranslate::CheckMovement() {
    engine::SplineFollower* follower = cubeSplineController.Get();
    if (CanMove()) {
        if (follower) follower->SetEnabled(true);
        if (engine::Transform* player = _playerTransform.Get()) player->SetParent(followerTransform.Get());
        return;
    }
    if (follower) follower->SetEnabled(false);
    ReleasePlayer();
}

void PlayerTranslate::OnEndReached() { StartCoroutine(EndRoutine()); }

engine::Routine PlayerTranslate::EndRoutine() {
    // Must come before the rewind, or the parented player would be dragged back to the start with
    // the marker. CheckMovement parents the player again at the end of the frame if the ride may
    // still run.
    ReleasePlayer();
    if (engine::SplineFollower* follower = cubeSplineController.Get()) follower->SetDistance(0.0f);
    co_await engine::WaitForEndOfFrame{};
    CheckMovement();
}

// Runs after the frame's Update calls, and takes x and z from the marker while addY replaces its
// height.
void ObjectFollower::LateUpdate() {
    engine::Transform* cube = cubeTransform.Get();
    if (!cube) return;
    engine::Vector3 p = cube->position();
    p.y = addY;
    transform()->SetPosition(p);
}

}  // namespace Game::Scripts

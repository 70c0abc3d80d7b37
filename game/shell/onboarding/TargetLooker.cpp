/*
 * Billboard-style aiming: the target is resolved once at start, then read afresh on each late
 * update, so reassigning it redirects the object on the next one.
 */
#include "game/shell/onboarding/TargetLooker.h"

#include "engine/camera/Camera.h"
#include "engine/core/Quaternion.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

void TargetLooker::FindTarget() {
    if (target) return;
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    // A missing link anywhere in this chain leaves the target empty, and LateUpdate then does
    // nothing.
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (engine::Camera* cam = refs ? refs->mainCam.Get() : nullptr) target = cam->transform();
}

void TargetLooker::LateUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    const engine::Vector3 away = transform()->position() - t->position();
    // Closer than 1e-6 units (squared, 1e-12) there is no usable direction, so the last rotation
    // stays.
    if (away.sqrMagnitude() < 1e-12f) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(away, engine::Vector3::up));
}

}  // namespace Game::Scripts

/*
 * Copies the followed position each LateUpdate with y replaced by kHeight; without a target the
 * object stays where it is.
 */
#include "game/carrying/items/PlayerFollower.h"

#include "engine/core/GameObject.h"

namespace ZorvStudio::ArcadeIdleSystem {

void PlayerFollower::LateUpdate() {
    engine::Transform* followed = player.Get();
    if (!followed) return;
    // Nothing here turns the object on again.
    if (!followed->gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
    engine::Vector3 at = followed->position();
    at.y = kHeight;
    transform()->SetPosition(at);
}

}  // namespace ZorvStudio::ArcadeIdleSystem

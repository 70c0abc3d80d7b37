/*
 * Readies the model for its customer; the parent is set before the local position and rotation,
 * because those values are relative to it.
 */
#include "game/shell/world/HalloweenCharacterController.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void HalloweenCharacterController::Init(engine::Transform& customer) {
    gameObject()->SetActive(true);
    engine::Transform* t = transform();
    t->SetParent(&customer);
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace Game::Scripts

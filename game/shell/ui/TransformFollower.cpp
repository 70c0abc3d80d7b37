/*
 * Applies the chosen start steps once, then copies the target's position each time SetPosition is
 * called; without a target the object stays put.
 */
#include "game/shell/ui/TransformFollower.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts {

void TransformFollower::Start() {
    engine::Transform* self = transform();
    // Detaching comes first, so the scale and rotation below are set on an object that has no
    // parent to alter them.
    if (setParentNull) self->SetParent(nullptr);
    if (setVectorOne) self->SetLocalScale(engine::Vector3::one);
    if (setRotationZero) self->SetRotation(engine::Quaternion::identity);
}

void TransformFollower::SetPosition() {
    if (engine::Transform* to = target.Get()) transform()->SetPosition(to->position());
}

}  // namespace Game::Scripts

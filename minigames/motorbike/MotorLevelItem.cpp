/*
 * Records an item's world pose and parent once and puts them back on each reset. InitItem ends
 * with the virtual ResetItem, so a subclass's reset already runs during initialisation.
 */
#include "minigames/motorbike/MotorLevelItem.h"

#include <cmath>

#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

namespace {
float Normalised(float degrees) {
    // fmod keeps the sign: 450 becomes 90, while -90 stays -90 and is lifted to 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
}  // namespace

void MotorLevelItem::InitItem(MotorMiniGameManager& owner) {
    engine::Transform* t = transform();
    startPosition = t->position();
    const engine::Vector3 euler = t->eulerAngles();
    startRotation = {Normalised(euler.x), Normalised(euler.y), Normalised(euler.z)};
    _parent = t->parent();
    manager = &owner;
    ResetItem();
}

void MotorLevelItem::ResetItem() {
    engine::Transform* t = transform();
    // The parent goes back before the pose, so the world position set next is final.
    if (t->parent() != _parent.Get()) t->SetParent(_parent.Get());
    t->SetPosition(startPosition);
    t->SetEulerAngles(startRotation);
    if (engine::GameObject* shown = model.Get()) shown->SetActive(true);
}

void MotorLevelItem::SetItemActivity(bool state) {
    if (state) ResetItem();
    gameObject()->SetActive(state);
}

}  // namespace Game::Scripts

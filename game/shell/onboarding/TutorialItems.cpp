/*
 * Shows, hides and moves the tutorial's two arrows, treating either reference as optional.
 */
#include "game/shell/onboarding/TutorialItems.h"

namespace Game::Scripts {

void TutorialItems::ToggleObjects(bool playerArrowState, bool zoneArrowState) {
    if (engine::GameObject* arrow = playerArrow.Get()) arrow->SetActive(playerArrowState);
    if (engine::GameObject* arrow = zoneArrow.Get()) {
        arrow->SetActive(zoneArrowState);
        // As a root object the zone arrow depends on its own active flag alone, so a toggle can
        // bring it back after DisableObjects.
        arrow->transform()->SetParent(nullptr);
    }
}

void TutorialItems::SetTopArrowLocation(engine::Transform* target, float distance) {
    engine::GameObject* arrow = zoneArrow.Get();
    if (!arrow || !target) return;
    const engine::Vector3 at = target->position();
    arrow->transform()->SetPosition(engine::Vector3(at.x, distance, at.z));
}

void TutorialItems::DisableObjects() {
    engine::GameObject* parking = engine::GameObject::Create("DisabledTutorialArrows");
    parking->SetActive(false);
    // The arrows' own active flags stay as they were; the inactive parent hides them.
    for (engine::GameObject* arrow : {playerArrow.Get(), zoneArrow.Get()})
        if (arrow) arrow->transform()->SetParent(parking->transform());
}

}  // namespace Game::Scripts

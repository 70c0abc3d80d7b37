/*
 * Turns the first touch's phases into events, with a raycast on the interface deciding whether a
 * new touch counts as a tap.
 */
#include "game/shell/input/TapController.h"

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "framework/core/scene/UniversalInput.h"

namespace Game::Scripts {

void TapController::LateUpdate() {
    if (ZorvStudio::UniversalInput::touchCount() == 0) return;
    const engine::Touch touch = ZorvStudio::UniversalInput::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Ended:
            // Raised wherever the touch began, so a listener can get a release with no onTouched
            // before it.
            onTouchReleased.Raise();
            break;
        case engine::TouchPhase::Began:
            if (IsPointerOverUi(touch.position)) return;
            onTouched.Raise();
            break;
        default:
            break;
    }
    // Set after the events, so a listener that asks IsTouching still sees the previous phase.
    phase = touch.phase;
}

bool TapController::IsPointerOverUi(engine::Vector2 position) const {
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system no element can be hit, and the touch counts as outside the
    // interface.
    if (!events) return false;
    engine::PointerEventData data(events);
    data.position = position;
    events->RaycastAll(data, _hits);
    const RaycastController* visibility = raycastController.Get();
    for (const engine::RaycastResult& hit : _hits) {
        const engine::GameObject* object = hit.gameObject.Get();
        if (!object || object->layer() != kUiLayer) continue;
        // An ignored element does not end the search, since another hit may still block the touch.
        if (visibility && visibility->IsObjectIgnored(object)) continue;
        return true;
    }
    return false;
}

}  // namespace Game::Scripts

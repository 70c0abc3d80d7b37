/*
 * Places its object once, after a short delay, level with an interface element. The element's
 * height is scaled by the camera's orthographic size over the height of topRight, and a missing
 * reference or a zero height leaves the object in place with an error logged.
 */
#include "game/shell/ui/UIToWorldPositionConverter.h"

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"

namespace Game::Scripts {

void UIToWorldPositionConverter::Start() { StartCoroutine(PlaceAfterDelay()); }

engine::Routine UIToWorldPositionConverter::PlaceAfterDelay() {
    co_await engine::WaitForSeconds(kDelay);
    Place();
}

void UIToWorldPositionConverter::Place() {
    engine::RectTransform* element = rectTransform.Get();
    engine::Camera* camera = cam.Get();
    engine::RectTransform* top = topRight.Get();
    if (!element || !camera || !top) {
        engine::Log::Error("UIToWorldPositionConverter: set rectTransform, cam and topRight; it stays where it is.");
        return;
    }
    const float topY = top->position().y;
    // This height is the divisor below, so zero has to be ruled out first.
    if (topY == 0.0f) {
        engine::Log::Error(
            "UIToWorldPositionConverter: topRight sits at world y 0, so no scale can be taken; it "
            "stays where it is.");
        return;
    }
    engine::Vector3 local = transform()->localPosition();
    // The x offset is added to the current value, so another call would shift the object again,
    // while y and z are set afresh.
    local.x += offset.x;
    // With the element at 300, topRight at 600 and an orthographic size of 5, y becomes 300 * 5 /
    // 600 = 2.5, plus the offset.
    local.y = element->position().y * camera->orthographicSize() / topY + offset.y;
    local.z = offset.z;
    transform()->SetLocalPosition(local);
}

}  // namespace Game::Scripts

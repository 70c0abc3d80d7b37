/*
 * Looks the scroll view up by name once at start, then reads its scrollbar's size every frame and
 * switches the images of the bar and its handle to match.
 */
#include "framework/ui/ScrollbarController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace ZorvStudio {

void ScrollbarController::Start() {
    if (engine::GameObject* area = engine::GameObject::Find(kScrollAreaName))
        _scrollRect = area->GetComponent<engine::ScrollRect>();
}

void ScrollbarController::Update() {
    if (!_scrollRect) return;
    engine::Scrollbar* bar = _scrollRect->verticalScrollbar();
    if (!bar) return;
    float size = bar->size();
    // A size of 0.5 shows the bar; 1.0, where the handle fills the track, and 0.0 both hide it.
    bool visible = !(size >= 0.9999f || size <= 0.001f);
    engine::Transform* barTransform = bar->transform();
    if (barTransform->childCount() > 0)
        if (auto* handle = barTransform->GetChild(0)->gameObject()->GetComponentInChildren<engine::Image>(true))
            handle->SetEnabled(visible);
    if (auto* own = bar->gameObject()->GetComponent<engine::Image>()) own->SetEnabled(visible);
}

}  // namespace ZorvStudio

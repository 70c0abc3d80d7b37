/*
 * Turns pointer and selection events into flags that controls and their pictures read. A press
 * also asks the event system for the selection; _selected itself changes only when OnSelect or
 * OnDeselect comes back.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::GroupsAllowInteraction(*transform()); }

void Selectable::Awake() {
    // A graphic set before Awake is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    EventSystem* es = eventData.eventSystem() ? eventData.eventSystem() : EventSystem::current();
    if (es) es->SetSelectedGameObject(gameObject(), eventData);
}

void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }
void Selectable::OnSelect(BaseEventData&) { _selected = true; }
void Selectable::OnDeselect(BaseEventData&) { _selected = false; }

void Selectable::OnDisable() {
    // Cleared here so a control disabled in mid-press does not come back looking held; the
    // selection flag is left alone.
    _pointerDown = false;
    _pointerInside = false;
}

}  // namespace engine

/*
 * Turns a pointer's press and drag into a stored direction and moves the handle image to match. A
 * press marks the stick held, a drag is read only while it is held, and release or disabling both
 * end in LetGo, which clears the direction. Readings are taken in the background's local space and
 * divided by its half size, so they come out as shares of the radius.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Joystick* Joystick::Find(const std::string& objectName) {
    for (Joystick* stick : FindObjectsOfType<Joystick>(true))
        if (stick->gameObject()->name() == objectName) return stick;
    return nullptr;
}

float Joystick::Horizontal() const { return isActiveAndEnabled() ? _input.x : 0.0f; }
float Joystick::Vertical() const { return isActiveAndEnabled() ? _input.y : 0.0f; }

RectTransform* Joystick::background() const {
    RectTransform* b = _background.Get();
    return b ? b : dynamic_cast<RectTransform*>(transform());
}

// NaN or infinity becomes 0, so the comparison in ReadPointer stays meaningful.
void Joystick::SetDeadZone(float zone) { _deadZone = std::isfinite(zone) ? Mathf::Clamp01(zone) : 0.0f; }

void Joystick::ResetInput() {
    _input = Vector2::zero;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* h = _handle.Get();
    RectTransform* b = background();
    if (!h || !b) return;
    Vector2 radius = b->rect().size() * 0.5f;
    h->SetAnchoredPosition(Vector2::Scale(_input, radius) * _handleRange);
}

void Joystick::ReadPointer(Vector2 screenPoint) {
    RectTransform* b = background();
    Vector2 local;
    // When the point cannot be converted, the last direction is kept.
    if (!b || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*b, screenPoint, local)) return;
    Rect r = b->rect();
    Vector2 radius = r.size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    // With a 200 by 200 background, 50 right of the centre gives (0.5, 0). An offset of (100, 100)
    // gives (1, 1), magnitude 1.41, which is then scaled back to about (0.71, 0.71).
    Vector2 input = (local - r.center()) / radius;
    float magnitude = input.magnitude();
    if (magnitude <= _deadZone)
        input = Vector2::zero;
    else if (magnitude > 1.0f)
        input = input / magnitude;
    _input = input;
    PlaceHandle();
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled()) return;
    _held = true;
    RectTransform* b = background();
    auto* holder = b ? dynamic_cast<RectTransform*>(b->parent()) : nullptr;
    Vector2 local;
    if (_floating && b != transform() && holder &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*holder, eventData.position, local)) {
        // Put the background's centre under the finger; it goes home on release.
        _backgroundHome = b->anchoredPosition();
        _floated = true;
        Vector2 centreOffset = b->rect().center();
        Vector2 pivotAt = local - centreOffset;
        b->SetLocalPosition({pivotAt.x, pivotAt.y, b->localPosition().z});
    }
    ReadPointer(eventData.position);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_held) return;
    ReadPointer(eventData.position);
}

void Joystick::OnPointerUp(PointerEventData&) { LetGo(); }

void Joystick::OnDisable() { LetGo(); }

void Joystick::LetGo() {
    _held = false;
    ResetInput();
    // Without this check, a plain release would move a background that never floated.
    if (_floated)
        if (RectTransform* b = background()) b->SetAnchoredPosition(_backgroundHome);
    _floated = false;
}

}  // namespace engine

/*
 * Holds a value in its own range and converts it to and from a 0 to 1 fraction for drawing and
 * pointer input. A press or drag becomes a fraction of the slider's rectangle, then a value, and
 * goes through Set like a value given by code. Set clamps, compares, redraws and only then raises,
 * so listeners find the fill and handle already in place.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

float Slider::Clamped(float value) const {
    float v = Mathf::Clamp(value, _min, _max);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning(StrCat("Slider '", name(), "': a value that is not a number was ignored."));
        return;
    }
    float v = Clamped(value);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

// An empty range has no fraction, so 0 is given.
float Slider::normalizedValue() const { return _min == _max ? 0.0f : Mathf::InverseLerp(_min, _max, _value); }

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(_min, _max, value)); }

void Slider::SetMinValue(float value) {
    _min = value;
    SetValue(_value);
    // Needed even when the value stays the same, as its fraction may not: 5 in 0 to 10 sits at
    // 0.5, but at 0.25 once the maximum is 20. The other range setters redraw for this reason too.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _max = value;
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        // The fill grows from the end where the value is lowest, so a reversed slider moves the
        // low anchor instead of the high one: at 0.25 it spans 0.75 to 1.
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        (reversed() ? lo : hi)[a] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        lo[a] = hi[a] = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    auto* area = dynamic_cast<RectTransform*>(transform());
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, local)) return;
    Rect r = area->rect();
    int a = axis();
    float size = r.size()[a];
    if (size <= 0.0f) return;
    // Measured from the rectangle's low edge, as local zero need not lie there: with x from -50 to
    // 150, local 0 gives 50 / 200 = 0.25. Pointers beyond the ends give 0 or 1.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / size);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(eventData);
}

}  // namespace engine

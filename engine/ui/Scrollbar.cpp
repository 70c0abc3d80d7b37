/*
 * Keeps a value and a size as fractions of the bar and shows them by setting the handle's anchors
 * along one axis. Changes of value pass through Set, which limits, snaps and compares before it
 * redraws and raises.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Set(float value, bool notify) {
    float v = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (_steps > 1) v = std::round(v * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

void Scrollbar::SetSize(float size) {
    _size = std::isnan(size) ? 0.0f : Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _steps = steps < 0 ? 0 : steps;
    SetValue(_value);
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (!handle) return;
    int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    // The handle travels only the part it does not fill: value 0.5 and size 0.2 give anchors 0.4
    // to 0.6.
    float start = _value * (1.0f - _size);
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    lo[axis] = reversed ? 1.0f - start - _size : start;
    hi[axis] = lo[axis] + _size;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
}

}  // namespace engine

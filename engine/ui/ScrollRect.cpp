/*
 * Scrolls by changing the content's anchored position; no scroll offset is stored, so the
 * normalised position is measured afresh from the two rectangles on every read. Getters, setters,
 * dragging and UpdateScrollbars start from Bounds, and drags and setters end in MoveContent.
 * Scrollbars are tied in both ways: their events call the setters, and UpdateScrollbars writes
 * size and value back. Listeners hear of a move only from UpdateScrollbars, not from the drag or
 * setter that made it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = _viewport.Get();
    return v ? v : dynamic_cast<RectTransform*>(transform());
}

// Takes the upright box round the content's four corners, so rotated content still gives plain
// lowest and highest edges. On false the outputs are left as they were.
bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    RectTransform* v = viewport();
    RectTransform* c = _content.Get();
    if (!v || !c) return false;
    view = v->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        Vector2 p = v->InverseTransformPoint(corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    content = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

float ScrollRect::NormalizedOn(int axis) const {
    Rect view, content;
    if (!Bounds(view, content)) return 0.0f;
    float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden the division below has no meaning, so only the ends 0 and 1 are given.
    // Otherwise, for a view of 0 to 100 and content from -50 to 250, 200 is hidden and the result
    // is 50 / 200 = 0.25.
    if (hidden <= 0.0f) return view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    Rect view, content;
    if (std::isnan(value) || !Bounds(view, content)) return;
    float hidden = content.size()[axis] - view.size()[axis];
    float wantedMin = view.min()[axis] - value * hidden;
    Vector2 offset = Vector2::zero;
    offset[axis] = wantedMin - content.min()[axis];
    if (std::fabs(offset[axis]) > 0.001f) MoveContent(offset);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

void ScrollRect::MoveContent(Vector2 offsetInView) {
    RectTransform* c = _content.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // Converted as a vector, not a point, so scale and rotation count but the position of the
    // viewport does not. The next step goes on to the space of the content's parent, where the
    // anchored position is measured.
    Vector3 world = v->TransformVector(offsetInView);
    Vector2 local = c->parent() ? Vector2(c->parent()->InverseTransformVector(world)) : Vector2(world);
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::UpdateScrollbars() {
    Rect view, content;
    if (!Bounds(view, content)) return;
    auto share = [&](int axis) {
        float size = content.size()[axis];
        return size > 0.0f ? Mathf::Clamp01(view.size()[axis] / size) : 1.0f;
    };
    Vector2 position = normalizedPosition();
    if (Scrollbar* bar = _horizontalBar.Get()) {
        bar->SetSize(share(0));
        // Without notify, because the bar's event would call the position setter: a bar with steps
        // would then pull the content to its rounded value.
        bar->SetValueWithoutNotify(position.x);
    }
    if (Scrollbar* bar = _verticalBar.Get()) {
        bar->SetSize(share(1));
        bar->SetValueWithoutNotify(position.y);
    }
    if (!(position == _lastReported)) {
        // The starting -1 means nothing is reported yet, so the first call stores the position and
        // raises nothing.
        bool first = _lastReported.x < 0.0f;
        _lastReported = position;
        if (!first) onValueChanged.Raise(position);
    }
}

// ---------------------------------------------------------------- dragging

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    if (eventData.button != PointerEventData::InputButton::Left || !v) return;
    // From where the finger went down, so the content stays under it.
    _dragging = RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.pressPosition, _pointerStart);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    Vector2 now;
    if (!_dragging || !v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.position, now))
        return;
    Vector2 move = now - _pointerStart;
    // Advanced before the clamp, so after pushing past an edge the content follows as soon as the
    // pointer turns back.
    _pointerStart = now;
    Rect view, content;
    if (!Bounds(view, content)) return;
    Vector2 offset = Vector2::zero;
    const bool free[2] = {_horizontal, _vertical};
    for (int a = 0; a < 2; ++a) {
        float hidden = content.size()[a] - view.size()[a];
        if (!free[a] || hidden <= 0.0f) continue;
        // Keep the view inside the content.
        float lowest = view.max()[a] - content.max()[a];
        // For a view of 0 to 100 and content from -50 to 250, the move is held between -150 and
        // 50. Content smaller than the view would put the lower limit above the upper, hence the
        // skip above.
        float highest = view.min()[a] - content.min()[a];
        offset[a] = Mathf::Clamp(move[a], lowest, highest);
    }
    if (offset.sqrMagnitude() > 0.0f) MoveContent(offset);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

// ---------------------------------------------------------------- scrollbars

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // Must run while the old bar is still stored, or that bar would go on moving this content. One
    // flag covers both bars, so both are detached and attached again.
    DetachBars();
    _horizontalBar = bar;
    if (isActiveAndEnabled()) AttachBars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    DetachBars();
    _verticalBar = bar;
    if (isActiveAndEnabled()) AttachBars();
}

void ScrollRect::AttachBars() {
    if (_barsAttached) return;
    _barsAttached = true;
    if (Scrollbar* bar = _horizontalBar.Get())
        bar->onValueChanged.Attach(this, &ScrollRect::SetHorizontalNormalizedPosition);
    if (Scrollbar* bar = _verticalBar.Get())
        bar->onValueChanged.Attach(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::DetachBars() {
    if (!_barsAttached) return;
    _barsAttached = false;
    if (Scrollbar* bar = _horizontalBar.Get())
        bar->onValueChanged.Detach(this, &ScrollRect::SetHorizontalNormalizedPosition);
    if (Scrollbar* bar = _verticalBar.Get())
        bar->onValueChanged.Detach(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::OnEnable() {
    UiSystem::Get().Register(*this);
    AttachBars();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    DetachBars();
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

}  // namespace engine

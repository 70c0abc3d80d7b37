/*
 * Keeps a rectangle's local position in step with its anchors, pivot, size and anchored position.
 * Most setters first take back any local position written from outside, then change their field,
 * then call Relayout, which writes the new local position and passes the change down through
 * Follow. The last written position and its anchor reference are stored so that outside writes can
 * be noticed and measured. The stored anchored position may lag behind such a write, so reads go
 * through anchoredPosition().
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

Rect RectTransform::ParentRect() const {
    auto* parentRect = dynamic_cast<RectTransform*>(parent());
    // Under a parent that is not a rectangle, the anchors all fall on the parent's origin and add
    // no size.
    return parentRect ? parentRect->rect() : Rect::zero;
}

Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    // The pivot picks the point between the two anchors. In a parent spanning -100 to 100, anchors
    // 0 and 1 with pivot 0.5 give 0.5, which is local 0.
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return p.min() + Vector2::Scale(p.size(), anchor);
}

// Any difference in x or y counts as an outside write; z is not compared.
bool RectTransform::LocalWasWritten() const { return !Same(Vector2(localPosition()), _writtenLocal); }

// Must run before WriteLocal, which would overwrite the outside position.
void RectTransform::TakeBackLocal(Vector2 reference) {
    if (LocalWasWritten()) _anchoredPosition = Vector2(localPosition()) - reference;
}

void RectTransform::WriteLocal() {
    _writtenReference = AnchorReference();
    _writtenLocal = _writtenReference + _anchoredPosition;
    _placed = true;
    SetLocalPosition({_writtenLocal.x, _writtenLocal.y, localPosition().z});
}

void RectTransform::Relayout() {
    WriteLocal();
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Follow();
}

void RectTransform::Follow() {
    // The parent's rectangle has already changed here, so the outside write is measured against
    // the reference stored before that change.
    TakeBackLocal(_writtenReference);
    Relayout();
}

void RectTransform::OnParentChanged() {
    // Keeping the world pose: the local position stays what SetParent made it and anchoredPosition
    // is measured again against the new parent. Otherwise the anchored position is kept, as is a
    // fresh rectangle's under its first parent.
    if (lastSetParentKeptWorld()) {
        // A rectangle that was never placed or moved skips this and keeps its anchored position.
        // Otherwise local x 30 with a new reference of -100 becomes 130.
        if (_placed || LocalWasWritten()) _anchoredPosition = Vector2(localPosition()) - AnchorReference();
    } else {
        TakeBackLocal(_writtenReference);
    }
    Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
    return LocalWasWritten() ? Vector2(localPosition()) - _writtenReference : _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    TakeBackLocal(_writtenReference);
    _anchorMin = value;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    TakeBackLocal(_writtenReference);
    _anchorMax = value;
    Relayout();
}

void RectTransform::SetPivot(Vector2 value) {
    TakeBackLocal(_writtenReference);
    _pivot = value;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    TakeBackLocal(_writtenReference);
    _sizeDelta = value;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    // The children need no relayout, since their anchors depend on this rectangle's size and
    // pivot, not on its position.
    WriteLocal();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    _anchoredPosition = value;
    WriteLocal();
    Vector3 local = localPosition();
    SetLocalPosition({local.x, local.y, value.z});
}

void RectTransform::SetOffsetMin(Vector2 value) {
    TakeBackLocal(_writtenReference);
    Vector2 shift = value - offsetMin();
    _sizeDelta -= shift;
    // Keeps the upper right corner still. With size 100, pivot 0.5 and position 0, moving
    // offsetMin from -50 to -70 gives size 120 and position -10, so offsetMax stays 50.
    _anchoredPosition += Vector2::Scale(shift, Vector2::one - _pivot);
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    TakeBackLocal(_writtenReference);
    Vector2 shift = value - offsetMax();
    _sizeDelta += shift;
    // The mirror case: growing by 20 moves the position by 10 at pivot 0.5, and the lower left
    // corner stays put.
    _anchoredPosition += Vector2::Scale(shift, _pivot);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = ParentRect().size();
    Vector2 delta = _sizeDelta;
    int a = axis == 1 ? 1 : 0;
    // Removes the part the anchors already stretch: size 250 in a parent of 300 with anchors 0 and
    // 1 needs a delta of -50.
    delta[a] = size - parentSize[a] * (_anchorMax[a] - _anchorMin[a]);
    SetSizeDelta(delta);
}

// Nothing is cached, so each call works its way up through the parent rectangles.
Rect RectTransform::rect() const { return RectWithin(ParentRect()); }

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    Vector2 size = Vector2::Scale(parentRect.size(), _anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-Vector2::Scale(_pivot, size), size);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Rect RectTransform::GetScreenRect() const {
    Vector2 screen[4];
    if (!RectTransformUtility::ScreenCorners(*this, screen)) return Rect::zero;
    // Taking the extremes of all four corners keeps the bounds right when the element is rotated.
    Vector2 lo = screen[0], hi = screen[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, screen[i]);
        hi = Vector2::Max(hi, screen[i]);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine

#pragma once
// A scroll view: its content moves inside its viewport, by drag or by normalised position (0 at the
// left or bottom, 1 at the right or top). Content is kept inside the view (no elastic overshoot and
// no inertia). onValueChanged is raised after LateUpdate in frames in which the position changed.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The view's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    Scrollbar* horizontalScrollbar() const { return _horizontalBar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return _verticalBar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
    Vector2 velocity() const { return Vector2::zero; }
    void StopMovement() {}

    // Scrollbar sizes and values from the content and view; raises onValueChanged when moved.
    void UpdateScrollbars();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The view's and the content's rectangles in the viewport's space.
    bool Bounds(Rect& view, Rect& content) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    // Moves the content by an offset given in the viewport's space.
    void MoveContent(Vector2 offsetInView);
    void AttachBars();
    void DetachBars();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Ref<Scrollbar> _horizontalBar;
    Ref<Scrollbar> _verticalBar;
    bool _horizontal = true;
    bool _vertical = true;
    bool _dragging = false;
    bool _barsAttached = false;
    Vector2 _pointerStart;
    Vector2 _lastReported{-1.0f, -1.0f};
};

}  // namespace engine

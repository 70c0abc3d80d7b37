#pragma once
// The transform of an interface element: a rectangle placed by anchors in its parent's rectangle.
// anchoredPosition, anchors, pivot and sizeDelta are the truth; the local position follows them, and
// children follow when this rectangle changes. A local position written directly (SetLocalPosition,
// SetPosition, a transform tween) is taken back into anchoredPosition. A new parent keeps the local
// position SetParent leaves (so the world pose when it keeps that), and anchoredPosition is measured
// again against the new parent's rectangle; only a rectangle created under its parent keeps its
// anchored position (0, centred on its anchors).
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    // The pivot's position relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    // Lower left and upper right corners relative to the lower left and upper right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPosition3D(Vector3 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size on one axis (0 = x, 1 = y) so the rectangle ends up that big.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // In local space: position is the lower left corner relative to the pivot.
    Rect rect() const;
    // The same, given the parent's rectangle (for walks that already know it).
    Rect RectWithin(const Rect& parentRect) const;
    // Bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The rectangle in screen pixels (the bounds of its corners); zero when it cannot be seen.
    Rect GetScreenRect() const;

    void OnParentChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    bool LocalWasWritten() const;
    void TakeBackLocal(Vector2 reference);
    void WriteLocal();
    // After a change of this rectangle: re-place self, then the children against the new rectangle.
    void Relayout();
    void Follow();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    // What WriteLocal wrote last, to notice a local position written by someone else.
    Vector2 _writtenLocal;
    Vector2 _writtenReference;
    bool _placed = false;
};

}  // namespace engine

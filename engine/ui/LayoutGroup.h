#pragma once
// Base of the layout groups: places the active children of its rectangle (those not ignoring
// layout) inside its padding. Groups are laid out after every LateUpdate, first across (x) then
// down (y); sizes are gathered from the innermost groups out and placed from the outermost in.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset& padding() { return _padding; }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    // What this group asks of its own parent's layout, from the last calculation.
    float GetTotalMinSize(int axis) const { return _totalMin[axis == 1]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis == 1]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis == 1]; }

    // Gathers the children's sizes on one axis (0 = x, 1 = y); x first, as it collects the children.
    virtual void CalculateLayoutInput(int axis);
    // Places the children on one axis.
    virtual void SetLayout(int axis) = 0;

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return _children; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of this size (without padding) starts, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Puts the child's edge `pos` in from the left (x) or top (y) of this rectangle, with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;  // refreshed by each calculation, used in the same pass
    float _totalMin[2] = {};
    float _totalPreferred[2] = {};
    float _totalFlexible[2] = {};
};

}  // namespace engine

/*
 * Lays out one axis at a time, 0 for horizontal and 1 for vertical, in two steps. CalcAlongAxis
 * gathers the children's sizes into the group's totals, and SetChildrenAlongAxis then places the
 * children, reading those totals when the axis runs along the line, so the calculation has to come
 * first. Both steps take child sizes from GetChildSizes, which keeps the totals and the placement
 * in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child keeps its own size: min and preferred are equal, so a tight group
    // cannot squeeze its slot.
    if (!_control[axis]) {
        min = preferred = child.sizeDelta()[axis];
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the flexible size to at least 1: a child with 0 gets a share, one with 3 keeps its 3.
    if (_expand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when this axis is not the line's own, as for a column on axis 0; there the largest
    // child counts instead of the sum.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, one too many: three children of 10 with spacing 5
    // reach 45, and 40 is wanted. An empty group added none.
    if (!across && !rectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* own = rectTransform();
    if (!own) return;
    float size = own->rect().size()[axis];
    if (isVertical != (axis == 1))
        SetAcross(axis, size);
    else
        SetAlong(axis, size);
}

// Each child on its own across the line, aligned in the room between the padding.
void HorizontalOrVerticalLayoutGroup::SetAcross(int axis, float size) {
    float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float alignment = GetAlignmentOnAxis(axis);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        // With 100 inside the padding, min 20 and preferred 60, a rigid child gets 60 and a
        // flexible one the full 100.
        float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
        float start = GetStartOffset(axis, required);
        if (_control[axis])
            SetChildAlongAxis(*child, axis, start, required);
        else
            SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
    }
}

// One after another along the line; spare room goes to the flexible children, or to the alignment.
void HorizontalOrVerticalLayoutGroup::SetAlong(int axis, float size) {
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    float flexibleShare = 0.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // With no flexible child the whole row shifts by the alignment instead. The padding is
        // taken off because GetStartOffset is given the content's size alone, as in SetAcross.
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(
                axis, totalPreferred - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else
            flexibleShare = surplus / totalFlexible;
    }
    float minToPreferred = 0.0f;
    // Total min 100, preferred 200 and size 150 give 0.5, so each child sits halfway between its
    // two sizes. Below the minimum it stays 0 and the children overflow. Equal totals skip the
    // division by zero.
    if (totalMin != totalPreferred) minToPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    float alignment = GetAlignmentOnAxis(axis);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        // A surplus of 100 over flexible sizes 1 and 3 makes a share of 25, adding 25 and 75.
        float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleShare;
        if (_control[axis])
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + _spacing;
    }
}

}  // namespace engine

/*
 * Shares the work that concrete layout groups build on: collecting the children to place, storing
 * the totals a parent group reads, and turning alignment and padding into positions. A derived
 * group measures in CalculateLayoutInput, reports through SetLayoutInputForAxis, then places
 * children from SetLayout. Being enabled registers the group with the UI system, which is how the
 * rebuilder finds it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The y pass reuses the list collected for x, so x has to run first.
    if (axis != 0) return;
    _children.clear();
    for (Transform* child : transform()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && rect->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(*rect))
            _children.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    int a = axis == 1;
    _totalMin[a] = totalMin;
    _totalPreferred[a] = totalPreferred;
    _totalFlexible[a] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(_childAlignment);
    // The remainder picks the column and the quotient the row: value 5 gives 1 across and 0.5
    // down.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rect = rectTransform();
    float available = rect ? rect->rect().size()[axis] : 0.0f;
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    // With 300 available, padding of 10 on both sides and content of 200, the surplus is 80, so
    // centred content starts at 10 + 40 = 50.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Children hang from the top left corner, x to the right and y downwards.
    if (!(child.anchorMin() == Vector2::up)) child.SetAnchorMin(Vector2::up);
    if (!(child.anchorMax() == Vector2::up)) child.SetAnchorMax(Vector2::up);
    // Both anchors now share one point, so sizeDelta is the child's actual size.
    Vector2 sizeDelta = child.sizeDelta();
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    Vector2 anchored = child.anchoredPosition();
    // For pos 10, size 40 and a centred pivot this gives 30 on x and -30 on y.
    anchored[axis] = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1.0f - child.pivot()[axis]);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::OnEnable() { UiSystem::Get().Register(*this); }

void LayoutGroup::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

}  // namespace engine

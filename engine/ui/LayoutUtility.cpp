/*
 * Answers what size a child asks for by looking through the enabled components on its object.
 * Layout elements offer values at their own priority and layout groups offer their calculated
 * totals at priority 0; Read picks the winner for one property and axis. The public methods add
 * only the rule that preferred never falls below minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

enum class Property { Min, Preferred, Flexible };

float ElementValue(const LayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Property::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        default:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
}

// These are totals stored by the group's last calculation, so inner groups must be calculated
// before their parent asks.
float GroupValue(const LayoutGroup& g, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return g.GetTotalMinSize(axis);
        case Property::Preferred:
            return g.GetTotalPreferredSize(axis);
        default:
            return g.GetTotalFlexibleSize(axis);
    }
}

float Read(const RectTransform& rect, Property p, int axis) {
    float best = 0.0f;
    int bestPriority = INT_MIN;
    auto offer = [&](int priority, float value) {
        // A negative value leaves before bestPriority changes, so an unset element does not hide a
        // lower priority that has a value.
        if (priority < bestPriority || value < 0.0f) return;
        // An element offering 50 at priority 1 beats a group's 80 at priority 0, whichever comes
        // first; at equal priority 80 would win.
        if (priority > bestPriority || value > best) best = value;
        bestPriority = priority;
    };
    for (auto& c : rect.gameObject()->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->enabled()) continue;
        if (auto* e = dynamic_cast<LayoutElement*>(b))
            offer(e->layoutPriority(), ElementValue(*e, p, axis));
        else if (auto* g = dynamic_cast<LayoutGroup*>(b))
            offer(0, GroupValue(*g, p, axis));
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Read(rect, Property::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = Read(rect, Property::Preferred, axis);
    // A minimum of 120 with a preferred size of 80 gives 120.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Read(rect, Property::Flexible, axis);
}

// One enabled element that asks to be ignored is enough, whatever its priority.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : rect.gameObject()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}

}  // namespace engine

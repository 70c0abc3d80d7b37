/*
 * Gathers the active layout groups, orders them by depth in the hierarchy, then measures and
 * places them one axis at a time. A null root takes in the whole interface; otherwise only groups
 * in that subtree run.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

void Rebuild(UiSystem& ui, const Transform* root) {
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (const Ref<LayoutGroup>& ref : ui.layoutGroups()) {
        LayoutGroup* g = ref.Get();
        if (!g || !g->isActiveAndEnabled() || !g->rectTransform()) continue;
        if (root && !g->transform()->IsChildOf(*root)) continue;
        groups.emplace_back(Depth(*g->transform()), g);
    }
    // Outer groups first; stable, so siblings keep the order they were enabled in.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int axis = 0; axis < 2; ++axis) {
        // Reversed, so inner groups have fresh totals before an outer group reads them. Placement
        // then runs outermost first, because an inner group needs the size its parent gave it.
        // Heights are measured after widths are final.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) it->second->CalculateLayoutInput(axis);
        for (auto& [depth, g] : groups) g->SetLayout(axis);
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll(UiSystem& ui) { Rebuild(ui, nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    if (UiSystem* ui = UiSystem::Find()) Rebuild(*ui, root);
}

}  // namespace engine

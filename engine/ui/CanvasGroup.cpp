/*
 * Combines the groups found on an object and its ancestors into one answer about interaction or
 * alpha. Both walks go from the object upwards, skip disabled groups and end early at a group that
 * ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::OnEnable() { UiSystem::Get().AddNode(*this); }

void CanvasGroup::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveNode(*this);
}

// NaN and both infinities give 0, so EffectiveAlpha never multiplies by a non-finite value.
void CanvasGroup::SetAlpha(float value) { _alpha = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f; }

bool CanvasGroup::GroupsAllowInteraction(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before _ignoreParentGroups, so a group that ignores its parents can still
            // block its own subtree.
            if (!g->_interactable) return false;
            if (g->_ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const Transform& transform) {
    float alpha = 1.0f;
    for (const Transform* t = &transform; t; t = t->parent()) {
        // Walked in place: the picture asks this of every graphic every frame.
        for (const auto& component : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(component.get());
            if (!g || !g->enabled()) continue;
            // The group's own alpha counts before the walk may stop: 0.5 inside 0.5 gives 0.25,
            // but 0.5 if the inner group ignores its parents.
            alpha *= g->_alpha;
            if (g->_ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

}  // namespace engine

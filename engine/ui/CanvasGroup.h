#pragma once
// Settings for a whole subtree: alpha that multiplies its graphics, whether its selectables can be
// used, and whether its graphics take hits. An enabled group with ignoreParentGroups stops the
// groups above it from counting.
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    void OnEnable() override;
    void OnDisable() override;

    // Whether the groups on and above `transform` let its selectables be used.
    static bool GroupsAllowInteraction(const Transform& transform);
    // The product of the alphas of the groups on and above `transform`.
    static float EffectiveAlpha(const Transform& transform);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine

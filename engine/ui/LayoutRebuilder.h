#pragma once
// Runs the layout groups: every frame after LateUpdate, or at once for one subtree.
namespace engine {

class RectTransform;
class UiSystem;

class LayoutRebuilder {
public:
    static void RebuildAll(UiSystem& ui);
    // Lays out the groups on and under `root` now, so positions can be read in the same frame.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout runs every frame anyway; kept for callers that ask for a rebuild.
    static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine

#pragma once
// The sizes a layout group reads from a child: its layout elements and layout groups, the highest
// priority with a value set winning (the larger on a tie); 0 when none says anything.
namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout group should leave the child alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine

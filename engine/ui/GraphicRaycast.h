#pragma once
// The hit test: which graphics lie under a screen point, front to back. Each canvas that sorts on
// its own is one layer (overlay layers in front of world ones, then by sorting order, a later
// canvas in front on a tie); inside a layer, later in the hierarchy is in front. A graphic takes a
// hit when it is enabled, a raycast target, every canvas group over it blocks raycasts, and the
// point lies inside its rectangle.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class UiSystem;

class GraphicRaycast {
public:
    static void Run(const UiSystem& ui, Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine

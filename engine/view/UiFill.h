#pragma once
// The part of an image's rectangle that is drawn, in the rectangle's unit square ((0, 0) bottom left,
// (1, 1) top right): the whole square, or for a filled image the share fillAmount along its method.
// The outline is a fan: every triangle (first, i, i + 1) is inside, and together they cover the part.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {

class UiFill {
public:
    static std::vector<Vector2> Outline(const Image& image);
    // The same into `out` (cleared first), which keeps its room from call to call.
    static void Outline(const Image& image, std::vector<Vector2>& out);
    // A radial fill round `centre`: from `startDegrees` (0 = right, 90 = up) through `sweepDegrees`
    // (negative turns clockwise), clipped to the unit square.
    static std::vector<Vector2> Wedge(Vector2 centre, float startDegrees, float sweepDegrees);
    static void Wedge(Vector2 centre, float startDegrees, float sweepDegrees, std::vector<Vector2>& out);
};

}  // namespace engine

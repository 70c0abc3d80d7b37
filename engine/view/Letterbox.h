#pragma once
// Where the picture sits in a window of another shape: as large as fits, keeping the screen's
// proportions (9:16 on a phone held upright), centred, with bars on the sides or above and below.
#include "engine/core/Vector2.h"

namespace engine {

struct Letterbox {
    // The picture's rectangle in window pixels (y down).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    bool Contains(Vector2 window) const;
    // A window point (pixels, y down) as a screen point (pixels, y up); points on a bar land on the
    // picture's nearest edge.
    Vector2 ToScreen(Vector2 window, int screenWidth, int screenHeight) const;
};

}  // namespace engine

/*
 * Fits the screen into the window by the smaller of the two scales and maps window points back
 * through that rectangle.
 */
#include "engine/view/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    if (windowWidth < 1 || windowHeight < 1 || screenWidth < 1 || screenHeight < 1) return {};
    // A 1080x1920 screen in a 1000x960 window gets scale 0.5: 540x960 at x = 230, y = 0.
    double scale =
        std::min(static_cast<double>(windowWidth) / screenWidth, static_cast<double>(windowHeight) / screenHeight);
    int w = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
    w = std::min(w, windowWidth);
    h = std::min(h, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

bool Letterbox::Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

Vector2 Letterbox::ToScreen(Vector2 p, int screenWidth, int screenHeight) const {
    if (width < 1 || height < 1) return Vector2::zero;
    float u = std::clamp((p.x - static_cast<float>(x)) / static_cast<float>(width), 0.0f, 1.0f);
    float v = std::clamp((p.y - static_cast<float>(y)) / static_cast<float>(height), 0.0f, 1.0f);
    // Flips y: in that window (500, 240) has u = 0.5, v = 0.25 and becomes (540, 1440).
    return {u * static_cast<float>(screenWidth), (1.0f - v) * static_cast<float>(screenHeight)};
}

}  // namespace engine

/*
 * Stores pixels row by row in one array whose length stays width times height.
 */
#include "engine/view/Picture.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Picture::Resize(int width, int height) {
    // One bad side zeroes both, so the sizes agree with the empty array.
    if (width < 1 || height < 1) width = height = 0;
    _width = width;
    _height = height;
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgba8{});
}

void Picture::Fill(Rgba8 colour) { std::fill(_pixels.begin(), _pixels.end(), colour); }

Rgba8 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + x];
}

Rgba8 Picture::ToRgba8(Color c) {
    auto byte = [](float v) {
        // Written this way round so that NaN also gives 0.
        if (!(v > 0.0f)) return uint8_t{0};
        // Adding 0.5 rounds: 0.5 becomes 128.
        return static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace engine

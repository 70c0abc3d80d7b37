#pragma once
// An RGBA picture, 8 bits a channel, rows from the top. What a frame renders into and a PNG holds.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height) { Resize(width, height); }

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    // Sides below 1 make an empty picture.
    void Resize(int width, int height);
    void Fill(Rgba8 colour);

    // (x, y) from the top left; outside the picture reads a clear black.
    Rgba8 At(int x, int y) const;
    Rgba8& operator()(int x, int y) { return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + x]; }
    const std::vector<Rgba8>& pixels() const { return _pixels; }
    std::vector<Rgba8>& pixels() { return _pixels; }

    // Components clamped to [0, 1] and rounded to bytes.
    static Rgba8 ToRgba8(Color colour);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Rgba8> _pixels;
};

}  // namespace engine

#include "engine/view/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Blends in integers: alpha as 0..256 so that 256 copies the source.
inline void Blend(Rgba8& dst, Rgba8 src, int a256) {
    int keep = 256 - a256;
    dst.r = static_cast<uint8_t>((src.r * a256 + dst.r * keep) >> 8);
    dst.g = static_cast<uint8_t>((src.g * a256 + dst.g * keep) >> 8);
    dst.b = static_cast<uint8_t>((src.b * a256 + dst.b * keep) >> 8);
    dst.a = static_cast<uint8_t>(dst.a + ((255 - dst.a) * a256 >> 8));
}

inline int Alpha256(float alpha) {
    if (!(alpha > 0.0f)) return 0;
    if (alpha >= 1.0f) return 256;
    return static_cast<int>(alpha * 256.0f + 0.5f);
}

// Top and left edges own the pixels lying exactly on them (picture y grows downwards).
inline bool OwnsBoundary(float dx, float dy) { return dy < 0.0f || (dy == 0.0f && dx > 0.0f); }

}  // namespace

void Rasterizer::Begin(Picture& target) {
    _target = &target;
    ClearDepth();
}

void Rasterizer::ClearDepth() {
    if (!_target) return;
    _depth.assign(_target->pixels().size(), -std::numeric_limits<float>::infinity());
}

void Rasterizer::DepthTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Rgba8 colour, float alpha,
                               bool writeDepth, float minDepth) {
    Fill<true>(a, b, c, colour, alpha, writeDepth, minDepth);
}

void Rasterizer::FlatTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Rgba8 colour, float alpha) {
    Fill<false>(a, b, c, colour, alpha, false, 0.0f);
}

void Rasterizer::BlendPixel(int x, int y, Rgba8 colour, float alpha) {
    if (!_target || x < 0 || y < 0 || x >= _target->width() || y >= _target->height()) return;
    int a = Alpha256(alpha);
    if (a > 0) Blend((*_target)(x, y), colour, a);
}

template <bool UseDepth>
void Rasterizer::Fill(const Vertex& a, const Vertex& v1, const Vertex& v2, Rgba8 colour, float alpha, bool writeDepth,
                      float minDepth) {
    if (!_target || _target->empty()) return;
    int a256 = Alpha256(alpha);
    if (a256 == 0) return;
    float area = (v1.x - a.x) * (v2.y - a.y) - (v1.y - a.y) * (v2.x - a.x);
    if (!(std::fabs(area) > 1e-12f)) return;  // degenerate, or not a number
    // Wind every triangle the same way, so inside means all three edge values are positive.
    const Vertex& b = area > 0.0f ? v1 : v2;
    const Vertex& c = area > 0.0f ? v2 : v1;
    area = std::fabs(area);

    const int width = _target->width(), height = _target->height();
    float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX < 0.0f || maxY < 0.0f || minX > width || minY > height) return;
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;

    // Edge i is the one opposite vertex i; its value at a point is twice the sub-triangle's area.
    struct Edge {
        float dx, dy, bias;
        float row;  // value at the current row's first pixel centre
    };
    auto makeEdge = [&](const Vertex& from, const Vertex& to) {
        Edge e{to.x - from.x, to.y - from.y, 0.0f, 0.0f};
        e.bias = OwnsBoundary(e.dx, e.dy) ? 0.0f : -1e-6f;
        float px = static_cast<float>(x0) + 0.5f, py = static_cast<float>(y0) + 0.5f;
        e.row = e.dx * (py - from.y) - e.dy * (px - from.x);
        return e;
    };
    Edge e0 = makeEdge(b, c), e1 = makeEdge(c, a), e2 = makeEdge(a, b);
    float invArea = 1.0f / area;
    // Depth at a point is the edge-weighted mix of the corners' depths: linear in x and y.
    float dRow = (e0.row * a.depth + e1.row * b.depth + e2.row * c.depth) * invArea;
    float dStepX = (-e0.dy * a.depth - e1.dy * b.depth - e2.dy * c.depth) * invArea;
    float dStepY = (e0.dx * a.depth + e1.dx * b.depth + e2.dx * c.depth) * invArea;

    Rgba8* pixels = _target->pixels().data();
    float* depth = _depth.data();
    for (int y = y0; y <= y1; ++y) {
        float w0 = e0.row, w1 = e1.row, w2 = e2.row, d = dRow;
        size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x0);
        for (int x = x0; x <= x1; ++x, ++index) {
            if (w0 + e0.bias >= 0.0f && w1 + e1.bias >= 0.0f && w2 + e2.bias >= 0.0f) {
                if constexpr (UseDepth) {
                    if (d > depth[index] && d >= minDepth) {
                        if (writeDepth) depth[index] = d;
                        if (a256 == 256)
                            pixels[index] = colour;
                        else
                            Blend(pixels[index], colour, a256);
                    }
                } else {
                    if (a256 == 256)
                        pixels[index] = colour;
                    else
                        Blend(pixels[index], colour, a256);
                }
            }
            w0 -= e0.dy;
            w1 -= e1.dy;
            w2 -= e2.dy;
            d += dStepX;
        }
        e0.row += e0.dx;
        e1.row += e1.dx;
        e2.row += e2.dx;
        dRow += dStepY;
    }
}

}  // namespace engine

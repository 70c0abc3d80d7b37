#include "engine/view/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The least integer not below v, for v already clamped to a picture-sized range.
inline int CeilToInt(float v) {
    int i = static_cast<int>(v);
    return v > static_cast<float>(i) ? i + 1 : i;
}

// Coordinates far off the picture are brought near it first, so the conversion cannot overflow.
inline int CeilWithin(float v, int limit) { return CeilToInt(std::clamp(v, -1.0f, static_cast<float>(limit) + 1.0f)); }

}  // namespace

void Rasterizer::Begin(Picture& target) {
    _target = &target;
    _flatDepth = std::numeric_limits<float>::infinity();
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

void Rasterizer::BlendCoverage(int x, int y, int width, int height, const uint8_t* coverage, Rgba8 colour,
                               float alpha) {
    if (!_target || !coverage) return;
    int a256 = Alpha256(alpha);
    if (a256 == 0) return;
    int x0 = std::max(0, x), x1 = std::min(_target->width(), x + width);
    int y0 = std::max(0, y), y1 = std::min(_target->height(), y + height);
    for (int row = y0; row < y1; ++row) {
        const uint8_t* cover = coverage + static_cast<size_t>(row - y) * static_cast<size_t>(width) + (x0 - x);
        Rgba8* px = &(*_target)(x0, row);
        const size_t index = static_cast<size_t>(row) * static_cast<size_t>(_target->width());
        for (int col = x0; col < x1; ++col, ++cover, ++px)
            if (*cover && !Hidden(index + static_cast<size_t>(col))) Blend(*px, colour, (*cover * a256 + 128) / 255);
    }
}

template <bool UseDepth>
void Rasterizer::Fill(const Vertex& p0, const Vertex& p1, const Vertex& p2, Rgba8 colour, float alpha, bool writeDepth,
                      float minDepth) {
    if (!_target || _target->empty()) return;
    int a256 = Alpha256(alpha);
    if (a256 == 0) return;
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (!(std::fabs(area) > 1e-12f)) return;  // degenerate, or not a number
    // Top to bottom.
    const Vertex* v[3] = {&p0, &p1, &p2};
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    if (v[2]->y < v[1]->y) std::swap(v[1], v[2]);
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    const Vertex &top = *v[0], &mid = *v[1], &bottom = *v[2];

    const int width = _target->width(), height = _target->height();
    // Rows whose pixel centres lie in [top, bottom): a row on a shared edge goes to one side only.
    int y0 = std::max(0, CeilWithin(top.y - 0.5f, height));
    int y1 = std::min(height, CeilWithin(bottom.y - 0.5f, height));
    if (y0 >= y1) return;

    // Where an edge crosses a row, computed from its upper end whichever triangle asks: two
    // triangles sharing an edge split each row at exactly the same x, leaving no gap and no overlap.
    struct Edge {
        float x, y, slope;
        float At(float py) const { return x + (py - y) * slope; }
    };
    auto edge = [](const Vertex& upper, const Vertex& lower) {
        float dy = lower.y - upper.y;
        return Edge{upper.x, upper.y, dy > 0.0f ? (lower.x - upper.x) / dy : 0.0f};
    };
    const Edge longEdge = edge(top, bottom), upperEdge = edge(top, mid), lowerEdge = edge(mid, bottom);

    // Depth is a plane over the picture: d = d0 + x * ddx + y * ddy.
    const float ddx = ((p1.depth - p0.depth) * (p2.y - p0.y) - (p2.depth - p0.depth) * (p1.y - p0.y)) / area;
    const float ddy = ((p2.depth - p0.depth) * (p1.x - p0.x) - (p1.depth - p0.depth) * (p2.x - p0.x)) / area;

    Rgba8* pixels = _target->pixels().data();
    float* depth = _depth.data();
    const size_t pixelCount = _target->pixels().size();
#if defined(__SSE2__)
    // The same for every row.
    const __m128 floor = _mm_set1_ps(minDepth), slope = _mm_set1_ps(ddx);
    uint32_t inkBits;
    std::memcpy(&inkBits, &colour, sizeof inkBits);
    const __m128i inks = _mm_set1_epi32(static_cast<int>(inkBits));
    const __m128i keepDepth = writeDepth ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    const __m128i firstLanes = _mm_set_epi32(3, 2, 1, 0), four = _mm_set1_epi32(4);
#endif
    for (int y = y0; y < y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float xa = longEdge.At(py), xb = (py < mid.y ? upperEdge : lowerEdge).At(py);
        float left = std::min(xa, xb), right = std::max(xa, xb);
        // Pixel centres in [left, right).
        int xs = std::max(0, CeilWithin(left - 0.5f, width));
        int xe = std::min(width, CeilWithin(right - 0.5f, width));
        if (xs >= xe) continue;
        const int n = xe - xs;
        size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(xs);
        Rgba8* px = pixels + index;
        if constexpr (UseDepth) {
            float* dp = depth + index;
            float d = p0.depth + (static_cast<float>(xs) + 0.5f - p0.x) * ddx + (py - p0.y) * ddy;
            if (a256 == 256) {
                // Branch-free on whole 32-bit pixels, four at a time where the processor has SSE2.
                uint32_t ink;
                std::memcpy(&ink, &colour, sizeof ink);
                auto* bytes = reinterpret_cast<unsigned char*>(px);
                int k = 0;
#if defined(__SSE2__)
                const __m128 start = _mm_set1_ps(d);
                __m128i ks = firstLanes;
                // Whole groups of four, and a last group cut to the row's end where the picture
                // has room for its loads (not on the picture's last pixels).
                const int last = index + static_cast<size_t>(n) + 3 <= pixelCount ? n : n - 3;
                const __m128i ends = _mm_set1_epi32(n);
                for (; k < last; k += 4, ks = _mm_add_epi32(ks, four)) {
                    // The same d + ddx * k as one pixel at a time, so the tail agrees to the bit.
                    const __m128 dks = _mm_add_ps(start, _mm_mul_ps(slope, _mm_cvtepi32_ps(ks)));
                    const __m128 was = _mm_loadu_ps(dp + k);
                    const __m128i inRow = _mm_cmplt_epi32(ks, ends);
                    const __m128i nearer = _mm_and_si128(
                        inRow, _mm_castps_si128(_mm_and_ps(_mm_cmpgt_ps(dks, was), _mm_cmpge_ps(dks, floor))));
                    const __m128i write = _mm_andnot_si128(keepDepth, nearer);
                    const __m128 depthNow = _mm_or_ps(_mm_and_ps(_mm_castsi128_ps(write), dks),
                                                      _mm_andnot_ps(_mm_castsi128_ps(write), was));
                    _mm_storeu_ps(dp + k, depthNow);
                    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 4 * k));
                    const __m128i now = _mm_or_si128(_mm_and_si128(nearer, inks), _mm_andnot_si128(nearer, old));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 4 * k), now);
                }
#endif
                for (; k < n; ++k) {
                    float dk = d + ddx * static_cast<float>(k);
                    bool nearer = (dk > dp[k]) & (dk >= minDepth);
                    dp[k] = (nearer & writeDepth) ? dk : dp[k];
                    uint32_t was;
                    std::memcpy(&was, bytes + 4 * k, sizeof was);
                    uint32_t now = nearer ? ink : was;
                    std::memcpy(bytes + 4 * k, &now, sizeof now);
                }
            } else {
                for (int k = 0; k < n; ++k) {
                    float dk = d + ddx * static_cast<float>(k);
                    if ((dk > dp[k]) & (dk >= minDepth)) {
                        if (writeDepth) dp[k] = dk;
                        Blend(px[k], colour, a256);
                    }
                }
            }
        } else if (_flatDepth != std::numeric_limits<float>::infinity()) {
            for (int k = 0; k < n; ++k)
                if (!Hidden(index + static_cast<size_t>(k))) Blend(px[k], colour, a256);
        } else if (a256 == 256) {
            std::fill(px, px + n, colour);
        } else {
            for (int k = 0; k < n; ++k) Blend(px[k], colour, a256);
        }
    }
}

}  // namespace engine

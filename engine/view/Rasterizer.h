#pragma once
// Fills triangles into a picture: the world's with a depth buffer (exact per pixel, so draw order
// never decides what is in front), the interface's flat over what is there. A pixel is covered when
// its centre is; centres on an edge go to the triangle on its right or below, so two triangles
// sharing an edge cover each pixel once.
#include <limits>
#include <vector>

#include "engine/view/Picture.h"

namespace engine {

class Rasterizer {
public:
    // A point in picture pixels (y down). `depth` grows towards the viewer and must be linear in
    // screen space (1 / distance for a perspective view).
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 0.0f;
    };

    // Draws into `target` from now on, with every depth cleared.
    void Begin(Picture& target);
    void ClearDepth();

    // Pixels nearer than what is there take the colour (blended by `alpha` when below 1); with
    // `writeDepth` they also become the new nearest. Pixels whose depth is below `minDepth` (past
    // the far plane) are left alone.
    void DepthTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Rgba8 colour, float alpha, bool writeDepth,
                       float minDepth);
    // No depth: blends the colour over every covered pixel.
    void FlatTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Rgba8 colour, float alpha);
    // Blends `colour` over a block whose top left pixel is (x, y): each pixel by its coverage byte
    // (0 to 255, rows of `width`) times `alpha`. What falls outside the picture is left out.
    void BlendCoverage(int x, int y, int width, int height, const uint8_t* coverage, Rgba8 colour, float alpha);

    // Flat triangles and coverage drawn from now on hide where the world drawn so far is nearer
    // than `depth` (a world label behind what stands in front of it); +infinity draws them over
    // everything, as the interface is.
    void SetFlatDepth(float depth) { _flatDepth = depth; }

    Picture* target() const { return _target; }

private:
    template <bool UseDepth>
    void Fill(const Vertex& a, const Vertex& b, const Vertex& c, Rgba8 colour, float alpha, bool writeDepth,
              float minDepth);

    bool Hidden(size_t index) const { return _depth[index] > _flatDepth; }

    Picture* _target = nullptr;
    std::vector<float> _depth;
    float _flatDepth = std::numeric_limits<float>::infinity();
};

}  // namespace engine

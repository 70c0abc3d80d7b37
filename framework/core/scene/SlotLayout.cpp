/*
 * Computes names and local positions for three slot patterns without touching a scene. The order
 * of each result is fixed by its loops, and callers can rely on it when they pair copies with
 * places.
 */
#include "framework/core/scene/SlotLayout.h"

#include "engine/core/Strings.h"

namespace ZorvStudio {

std::vector<SlotPlace> SlotLayout::Layers(const std::vector<engine::Vector3>& points, int height, float density,
                                          float offset) {
    std::vector<SlotPlace> places;
    for (int layer = 0; layer < height; ++layer) {
        for (size_t i = 0; i < points.size(); ++i) {
            const engine::Vector3& p = points[i];
            // With density 0.4 and offset 0.2, point (1, 1, 0) in layer 2 lands at (0.4, 0.8, 0);
            // the layer's rise is not scaled by density.
            places.push_back({engine::StrCat("Slot:", layer, "-", i),
                              {density * p.x, density * p.y + offset * layer, density * p.z}});
        }
    }
    return places;
}

std::vector<SlotPlace> SlotLayout::Tower(const engine::Vector3& counts, const engine::Vector3& itemSize) {
    // A count of 2.9 gives 2, and a zero or negative count on one axis leaves the whole tower
    // empty.
    const int cx = static_cast<int>(counts.x);
    const int cy = static_cast<int>(counts.y);
    const int cz = static_cast<int>(counts.z);
    std::vector<SlotPlace> places;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            for (int z = 0; z < cz; ++z)
                places.push_back(
                    {engine::StrCat("[", x, ",", y, ",", z, "]"), {x * itemSize.x, y * itemSize.y, z * itemSize.z}});
    return places;
}

std::vector<SlotPlace> SlotLayout::Grid(int width, int height, const engine::Vector3& offset) {
    std::vector<SlotPlace> places;
    // Column 1, row 2 with offset (1, 2, 3) is named "(1,2)" and lies at (1, 4, 6).
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            places.push_back({engine::FormatIndexed("({0},{1})", c, r), GridCell(c, r, offset)});
    return places;
}

}  // namespace ZorvStudio

#pragma once
// Where the slot builders put their copies and what they call them, as plain functions of a count
// and a spacing, so content builders can lay out slots without a scene. SlotCreator, SlotCreatorNew
// and Spawner place their copies by these.
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace ZorvStudio {

struct SlotPlace {
    std::string name;
    engine::Vector3 localPosition;
};

class SlotLayout {
public:
    // `height` layers of `points` scaled by `density`, layer L raised by `offset` × L; "Slot:L-i",
    // layer by layer. Nothing for a height of 0 or less.
    static std::vector<SlotPlace> Layers(const std::vector<engine::Vector3>& points, int height, float density,
                                         float offset);
    // Counts along x, y and z (each truncated to a whole number) spaced by `itemSize`; "[x,y,z]",
    // layer by layer from the bottom, row by row along x, z fastest.
    static std::vector<SlotPlace> Tower(const engine::Vector3& counts, const engine::Vector3& itemSize);
    // `width` columns by `height` rows, "(c,r)", column by column; the row drives both y and z.
    static std::vector<SlotPlace> Grid(int width, int height, const engine::Vector3& offset);
    static engine::Vector3 GridCell(int column, int row, const engine::Vector3& offset) {
        return {offset.x * column, offset.y * row, offset.z * row};
    }
};

}  // namespace ZorvStudio

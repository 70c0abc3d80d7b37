#pragma once
// A flat grid of slot objects under its object, `width` columns by `height` rows; the row index
// drives both y and z. Without a template each cell is a bare "Slot" marker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace ZorvStudio {

class Spawner final : public engine::Component {
public:
    engine::Prefab templatePrefab;  // optional
    int width = 5;
    int height = 5;
    engine::Vector3 offset{1.0f, 1.0f, 1.0f};

    // Destroys every child at once, then makes the grid, cells named "(c,r)".
    void Generate();
    // Places the grid's objects again by the rule of Generate.
    void Reposition();

    const std::vector<std::vector<engine::Ref<engine::GameObject>>>& grid() const { return _grid; }

private:
    engine::Vector3 CellPosition(int column, int row) const;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> _grid;
};

}  // namespace ZorvStudio

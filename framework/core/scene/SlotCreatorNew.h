#pragma once
// Builds a tower of copies under its object: counts along x, y and z, spaced by `itemSize`.
// Scene builders call it; copies are destroyed at once by RemoveTower.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace ZorvStudio {

class SlotCreatorNew final : public engine::Component {
public:
    engine::Prefab creatingObject;
    engine::Vector3 towerSizeByAmount;  // copies along x, y and z, truncated to whole numbers
    bool useCustomSize = false;
    engine::Vector3 itemSize;  // spacing along each axis
    float offset = 0.0f;       // gap added to each measured size
    bool useGizmos = false;
    std::vector<engine::Ref<engine::GameObject>> createdObjects;

    // Layer by layer from the bottom, row by row along x, z fastest; names "[x,y,z]". Appends to
    // createdObjects, so a second call keeps the first tower. Unless useCustomSize is set, the
    // spacing is the template's rendered size plus `offset`, measured on the first copy.
    void CreateTower();
    void RemoveTower();
    // Strips the first mesh renderer and mesh filter on or below each copy, leaving bare slot markers.
    void ClearMesh();
};

}  // namespace ZorvStudio

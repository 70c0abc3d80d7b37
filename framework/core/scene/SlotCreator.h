#pragma once
// Lays out layers of slot objects under its object: one layer per `height`, each a copy of the
// `points` pattern scaled by `density` and raised by `offset` per layer. Scene builders call it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Vector3.h"

namespace ZorvStudio {

class SlotCreator final : public engine::Component {
public:
    float offset = 0.2f;  // height of one layer
    float density = 0.4f;
    int height = 0;
    std::vector<engine::Vector3> points;
    engine::Prefab slotTemplate;

    // Copies named "Slot:<layer>-<point>", layer by layer.
    void CreateFourSlots();
};

}  // namespace ZorvStudio

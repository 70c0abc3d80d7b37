#include "framework/core/scene/SlotCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

void SlotCreator::CreateFourSlots() {
    for (int layer = 0; layer < height; ++layer) {
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject* slot = engine::Instantiate(slotTemplate, transform());
            if (!slot) return;
            const engine::Vector3& p = points[i];
            slot->transform()->SetLocalPosition({density * p.x, density * p.y + offset * layer, density * p.z});
            slot->SetName(engine::StrCat("Slot:", layer, "-", i));
        }
    }
}

}  // namespace ZorvStudio

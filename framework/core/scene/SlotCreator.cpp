/*
 * Makes one named child per place that SlotLayout works out. If a copy cannot be made it stops and
 * keeps the earlier ones; a second call adds another set.
 */
#include "framework/core/scene/SlotCreator.h"

#include "engine/core/GameObject.h"
#include "framework/core/scene/SlotLayout.h"

namespace ZorvStudio {

void SlotCreator::CreateFourSlots() {
    for (const SlotPlace& place : SlotLayout::Layers(points, height, density, offset)) {
        engine::GameObject* slot = engine::Instantiate(slotTemplate, transform());
        if (!slot) return;
        slot->transform()->SetLocalPosition(place.localPosition);
        slot->SetName(place.name);
    }
}

}  // namespace ZorvStudio

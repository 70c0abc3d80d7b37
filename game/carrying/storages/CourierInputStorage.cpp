/*
 * Stacks a courier's items by how many children the chosen slot already has. An accepted add goes
 * through the shared landing guard to its own FinishAdd, so the state changes on landing and not
 * at take-off.
 */
#include "game/carrying/storages/CourierInputStorage.h"

#include "engine/routines/Waits.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine CourierInputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    engine::Transform* slot =
        slots.empty() ? nullptr : slots[static_cast<size_t>(lastSlotIndex % static_cast<int>(slots.size()))].Get();
    if (!item || currentState == State::Full || !slot || lastSlotIndex < 0) {
        Tell(accepted, false);
        co_return;
    }
    Tell(accepted, true);
    const engine::Vector3 target = slot->childCount() > 0
                                       ? engine::Vector3(0.0f, offset * static_cast<float>(slot->childCount()), 0.0f)
                                       : engine::Vector3::zero;
    item->transform()->SetParent(slot);
    PendingAdd pending{this, item};
    engine::Tween flight = PlayProduceTween(*item, target, duration);
    co_await flight;
    pending.Land();
    co_await engine::NextFrame{};
}

// The in-flight count is left alone because this AddItem never raised it; the base version would
// push it below zero.
void CourierInputStorage::FinishAdd(ResourceItem* item) {
    if (!item) return;
    items.emplace_back(item);
    ++lastSlotIndex;
    ReArrangeSlots();
    CheckState();
}

}  // namespace ZorvStudio::ArcadeIdleSystem

/*
 * Resets list, characters, state and slot index by hand, then raises the removal event.
 */
#include "game/carrying/storages/MotorPlayerStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

void MotorPlayerStorage::RemoveAllItems() {
    items.clear();
    characters.clear();
    currentState = State::Empty;
    lastSlotIndex = 0;
    onRemoveAllItems.Raise();
}

}  // namespace ZorvStudio::ArcadeIdleSystem

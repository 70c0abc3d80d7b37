/*
 * Accepts an item through the base add after scheduling its destruction; each LateUpdate then
 * prunes references that have died.
 */
#include "game/carrying/storages/TrashStorage.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine TrashStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    if (!item) return Refuse(accepted);
    engine::Object::Destroy(item->gameObject(), 3.0f);
    produceMethod = ProduceMethod::JumpOut;
    engine::DOScale(*item->transform(), 0.0f, duration).SetEase(engine::Ease::InCirc);
    return Storage::AddItem(item, duration, accepted);
}

void TrashStorage::LateUpdate() {
    const auto gone = std::count_if(items.begin(), items.end(), [](const ItemRef& r) { return !r; });
    if (gone == 0) return;
    std::erase_if(items, [](const ItemRef& r) { return !r; });
    // The index drops by the number of entries lost: 5 with 2 gone becomes 3, and CheckState then
    // reopens the freed room.
    lastSlotIndex -= static_cast<int>(gone);
    CheckState();
}

}  // namespace ZorvStudio::ArcadeIdleSystem

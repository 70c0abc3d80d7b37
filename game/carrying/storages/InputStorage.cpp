/*
 * Filters adds by currency: a null or mismatched item gets a refusal routine, others the base add.
 */
#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine InputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    if (!item || item->currency != currency) return Refuse(accepted);
    return Storage::AddItem(item, duration, accepted);
}

}  // namespace ZorvStudio::ArcadeIdleSystem

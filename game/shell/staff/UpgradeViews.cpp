/*
 * Hides the locked items and records that under availableKey, which Start reads on later runs to
 * hide them again.
 */
#include "game/shell/staff/UpgradeViews.h"

#include "engine/storage/SaveSystem.h"

namespace Game::Scripts {

void UpgradeViews::Start() {
    if (engine::SaveSystem::Store().Load<bool>(availableKey, false)) DisableLockedObjects();
}

void UpgradeViews::DisableLockedObjects() {
    // The first item stands for the whole list: when it is unset or inactive, nothing is saved or
    // hidden.
    if (lockedItems.empty() || !lockedItems.front() || !lockedItems.front()->activeSelf()) return;
    engine::SaveSystem::Store().Save<bool>(availableKey, true);
    for (const auto& item : lockedItems)
        if (auto* o = item.Get()) o->SetActive(false);
}

}  // namespace Game::Scripts

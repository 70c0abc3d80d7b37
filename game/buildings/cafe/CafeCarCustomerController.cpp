/*
 * Drives the road's spawning and the opener objects with one open flag, taken from the save at
 * start, where a missing save counts as closed, and set to true on unlock.
 */
#include "game/buildings/cafe/CafeCarCustomerController.h"

#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

void CafeCarCustomerController::Start() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    SetOpen(persist && persist->isCafeUnlocked());
}

void CafeCarCustomerController::SetOpen(bool open) {
    if (CustomerRoad* road = customerRoad.Get()) road->spawnDisabled = !open;
    for (const auto& ref : openerObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(open);
}

}  // namespace Game::Scripts

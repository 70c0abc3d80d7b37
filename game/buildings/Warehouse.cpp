/*
 * Runs the shared building setup on start, then makes produced items jump out and applies the
 * saved input capacity.
 */
#include "game/buildings/Warehouse.h"

namespace Game::Scripts {

void Warehouse::Start() {
    Init();
    if (buildingItem) buildingItem->produceMethod = ZorvStudio::ArcadeIdleSystem::ProduceMethod::JumpOut;
    if (auto* input = inputStorage.Get(); input && persistData) input->SetCapacity(persistData->inputCapacity);
}

}  // namespace Game::Scripts

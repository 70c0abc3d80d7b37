/*
 * Hands its storage, with area type and level, to the worker manager; without a manager nothing is
 * registered.
 */
#include "game/characters/staff/StorageComplete.h"

#include "game/characters/staff/WorkerManager.h"

namespace Game::Scripts {

void StorageComplete::Start() {
    if (useOnStart) AddTargetToAI();
}

void StorageComplete::AddTargetToAI() {
    if (auto* manager = WorkerManager::Instance()) manager->AddTargetToArea(storage.Get(), areaType, gameAreaLevel);
}

}  // namespace Game::Scripts

#include "game/buildings/AbManager.h"

namespace Game::Scripts {

// No switch is wired to a group yet.
void AbManager::TryUnlockBuildings(int) {}

}  // namespace Game::Scripts

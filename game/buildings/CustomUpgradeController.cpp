/*
 * Waits one second, then calls the virtual CheckUpgradeData, so the derived controller decides
 * what is re-applied.
 */
#include "game/buildings/CustomUpgradeController.h"

#include "engine/routines/Waits.h"

namespace Game::Scripts {

engine::Routine CustomUpgradeController::CheckWithDelay() {
    co_await engine::WaitForSeconds(1.0f);
    CheckUpgradeData();
}

}  // namespace Game::Scripts

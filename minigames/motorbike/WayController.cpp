/*
 * Passes a stop or a drive-on from one vehicle to the others in a shared list.
 */
#include "minigames/motorbike/WayController.h"

#include "minigames/motorbike/AIVehicleController.h"

namespace Game::Scripts {

void WayController::AddVehicle(AIVehicleController& vehicle) { aiVehicleControllers.emplace_back(&vehicle); }

// The caller is told apart by address, so it must be the registered object itself; refs that give
// null are skipped.
void WayController::StopOtherVehicles(const AIVehicleController& vehicle) {
    for (const auto& ref : aiVehicleControllers)
        if (AIVehicleController* other = ref.Get(); other && other != &vehicle) other->StopVehicle();
}

void WayController::SpeedIncreaseAllVehicles(const AIVehicleController& vehicle) {
    for (const auto& ref : aiVehicleControllers)
        if (AIVehicleController* other = ref.Get(); other && other != &vehicle) other->SpeedIncreaseVehicle();
}

}  // namespace Game::Scripts

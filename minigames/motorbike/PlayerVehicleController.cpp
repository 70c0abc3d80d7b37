#include "minigames/motorbike/PlayerVehicleController.h"

namespace Game::Scripts {

void PlayerVehicleController::OnClosed() {
    if (engine::GameObject* start = gameStartObject.Get()) start->SetActive(false);
}

}  // namespace Game::Scripts

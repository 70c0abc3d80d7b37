#pragma once
// The player's motorbike. The mini game's manager drives its cameras from the three events and
// hands it control when the ride opens; the ride (speed, contacts, crashes) builds on this.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "minigames/motorbike/VehicleController.h"

namespace Game::Scripts {

class VehicleStorage;

class PlayerVehicleController : public VehicleController {
public:
    engine::Event<> onPlayerCrashed;
    engine::Event<> onPlayerGoBack;
    engine::Event<> onPlayerRecovered;
    engine::Ref<engine::Transform> collectPoint;
    engine::Ref<VehicleStorage> vehicleStorage;

    void SetStatus(bool state) { hasControl = state; }
    // The ride closed.
    void OnClosed();
};

}  // namespace Game::Scripts

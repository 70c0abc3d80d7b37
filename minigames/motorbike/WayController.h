#pragma once
// One side road's traffic: when the motorbike hits one of its vehicles, the others stop with it
// and drive on again when it does.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class AIVehicleController;

class WayController : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<AIVehicleController>> aiVehicleControllers;  // filled as the vehicles wake

    void AddVehicle(AIVehicleController& vehicle);
    void StopOtherVehicles(const AIVehicleController& vehicle);
    void SpeedIncreaseAllVehicles(const AIVehicleController& vehicle);
};

}  // namespace Game::Scripts

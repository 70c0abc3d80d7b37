#pragma once
// A custom timing for paired producers and machines, applied by the timing controllers.
#include "engine/core/Ref.h"

namespace Game::Scripts {

class Building;

struct CustomProducerUpgradeData {
    engine::Ref<Building> building;
    float producerDuration = 0.0f;
    float machineTakeDuration = 0.0f;
};

}  // namespace Game::Scripts

#pragma once
// The drink models a customer may hold: one of the first `count` is shown at random.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class RandomModelOpener : public engine::Behaviour {
public:
    int count = 0;
    std::vector<engine::Ref<engine::GameObject>> models;

    // Shows itself and one random model; returns its own transform.
    engine::Transform* OpenRandomModel();
    void CloseAllModels();
};

}  // namespace Game::Scripts

#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/buildings/machine/Saucer.h"

namespace Game::Scripts {

// Wakes every worker of a line, one after another, when anything enters it.
class SaucersArea : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<Saucer>> saucers;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine WakeAfter(engine::Ref<Saucer> saucer, float delay);
};

}  // namespace Game::Scripts

#pragma once
// Keeps AI workers out of a queue zone while the player stands in it.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class QueueOrder : public engine::Behaviour {
public:
    bool playerHasCome = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Game::Scripts

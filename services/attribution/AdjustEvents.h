#pragma once
// Lets scene wiring send one of the analytics manager's fixed attribution events by number.
// (Managers::AdjustEvents is an unrelated preferences record.)
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class AdjustEvents : public engine::Behaviour {
public:
    // The attribution event number `type` (0-23) of the analytics manager's table.
    void TriggerAdjustEvent(int type);
};

}  // namespace Game::Scripts

/*
 * At start, sets canWork on up to two linked door controls. An empty link is skipped, so one
 * control can be armed without the other.
 */
#pragma once
// Arms two door controls at start.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/buildings/ToggleControl.h"

namespace Game::Scripts {

class CompleteDoorToggler : public engine::Behaviour {
public:
    engine::Ref<ToggleControl> toggleControl1;
    engine::Ref<ToggleControl> toggleControl2;

    void Start() override {
        if (ToggleControl* c = toggleControl1.Get()) c->canWork = true;
        if (ToggleControl* c = toggleControl2.Get()) c->canWork = true;
    }
};

}  // namespace Game::Scripts

#pragma once
// What the map remembers for the whole run of the app, across level loads.
#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
}

namespace Game::Scripts {

class MapRunState : public engine::Subsystem {
public:
    explicit MapRunState(engine::Engine&) {}

    bool isMapClickEventSent = false;

    // The current engine's; null without one.
    static MapRunState* Current();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace Game::Scripts

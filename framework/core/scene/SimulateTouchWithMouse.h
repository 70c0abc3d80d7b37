#pragma once
// One touch made from the mouse, for devices without a touch screen: pressed this frame Began,
// held Stationary (or Moved once it moves), released Ended, otherwise none. Reads within 0.01 s
// of unscaled time see the same touch. One per engine, made on first use.
#include <optional>

#include "engine/core/Subsystem.h"
#include "engine/core/Vector3.h"
#include "engine/input/Touch.h"

namespace engine {
class Engine;
}

namespace ZorvStudio {

class SimulateTouchWithMouse final : public engine::Subsystem {
public:
    explicit SimulateTouchWithMouse(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

    // Null without an engine.
    static SimulateTouchWithMouse* Instance();
    // Refreshes, then gives the simulated touch.
    const std::optional<engine::Touch>& FakeTouch();

private:
    void Refresh();
    std::optional<engine::TouchPhase> GetPhase(engine::Vector3 delta) const;

    float _lastUpdateTime = -1.0f;  // so the first read always refreshes
    engine::Vector3 _prevMousePos;
    std::optional<engine::Touch> _fakeTouch;
};

}  // namespace ZorvStudio

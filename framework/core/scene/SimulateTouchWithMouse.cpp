/*
 * Builds a touch from the mouse when it is asked for, not on a frame stage. FakeTouch calls
 * Refresh, which measures the movement since the last refresh, lets GetPhase choose the phase and
 * stores the touch or clears it.
 */
#include "framework/core/scene/SimulateTouchWithMouse.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace ZorvStudio {

SimulateTouchWithMouse* SimulateTouchWithMouse::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<SimulateTouchWithMouse>() : nullptr;
}

const std::optional<engine::Touch>& SimulateTouchWithMouse::FakeTouch() {
    Refresh();
    return _fakeTouch;
}

void SimulateTouchWithMouse::Refresh() {
    float now = engine::Time::unscaledTime();
    // Without this, a second read in the same frame would measure no movement and turn Moved into
    // Stationary.
    if (std::fabs(now - _lastUpdateTime) <= 0.01f) return;
    _lastUpdateTime = now;
    engine::Vector3 position = engine::Input::mousePosition();
    engine::Vector3 delta = position - _prevMousePos;
    // Stored even with no button held, so the next delta starts from the last refresh and not from
    // the last touch.
    _prevMousePos = position;

    std::optional<engine::TouchPhase> phase = GetPhase(delta);
    if (!phase) {
        _fakeTouch.reset();
        return;
    }
    engine::Touch touch;
    touch.phase = *phase;
    touch.type = engine::TouchType::Indirect;
    touch.position = touch.rawPosition = {position.x, position.y};
    touch.fingerId = 0;
    touch.tapCount = 1;
    touch.deltaTime = engine::Time::unscaledDeltaTime();
    touch.deltaPosition = {delta.x, delta.y};
    _fakeTouch = touch;
}

std::optional<engine::TouchPhase> SimulateTouchWithMouse::GetPhase(engine::Vector3 delta) const {
    // Tested first because the button also counts as held in the frame it goes down.
    if (engine::Input::GetMouseButtonDown(0)) return engine::TouchPhase::Began;
    // The limit is on the squared length, so it stands for a move of 0.1: a delta of 0.05 gives
    // 0.0025 and is Stationary.
    if (engine::Input::GetMouseButton(0))
        return delta.sqrMagnitude() < 0.01f ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
    if (engine::Input::GetMouseButtonUp(0)) return engine::TouchPhase::Ended;
    return std::nullopt;
}

}  // namespace ZorvStudio

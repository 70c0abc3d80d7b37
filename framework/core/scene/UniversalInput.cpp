/*
 * Gives callers one way to read touches with or without a touch screen. Each touch call asks
 * TouchSupported first and then uses either the engine's touches or the single one simulated from
 * the mouse. Button calls go straight to the engine's input in both cases.
 */
#include "framework/core/scene/UniversalInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/core/scene/SimulateTouchWithMouse.h"

namespace ZorvStudio {

bool UniversalInput::TouchSupported() { return engine::Input::touchSupported(); }

// Returns a copy, so the caller's touch does not change at the next refresh; without an engine
// there is none.
std::optional<engine::Touch> UniversalInput::FakeTouch() {
    SimulateTouchWithMouse* simulation = SimulateTouchWithMouse::Instance();
    return simulation ? simulation->FakeTouch() : std::nullopt;
}

int UniversalInput::touchCount() {
    if (TouchSupported()) return engine::Input::touchCount();
    return FakeTouch() ? 1 : 0;
}

// The index matters just for real touches; the simulated one is returned for any index. With no
// touch, the result is a default Touch and an error is logged.
engine::Touch UniversalInput::GetTouch(int index) {
    if (TouchSupported()) return engine::Input::GetTouch(index);
    if (std::optional<engine::Touch> touch = FakeTouch()) return *touch;
    engine::Log::Error("UniversalInput.GetTouch: no simulated touch now; check touchCount first.");
    return engine::Touch{};
}

// The simulated case gives a list of one or none, in step with touchCount when both read the same
// refresh.
std::vector<engine::Touch> UniversalInput::Touches() {
    if (TouchSupported()) return engine::Input::touches();
    std::optional<engine::Touch> touch = FakeTouch();
    return touch ? std::vector<engine::Touch>{*touch} : std::vector<engine::Touch>{};
}

bool UniversalInput::GetButton(const std::string& buttonName) { return engine::Input::GetButton(buttonName); }
bool UniversalInput::GetButtonDown(const std::string& buttonName) { return engine::Input::GetButtonDown(buttonName); }
bool UniversalInput::GetButtonUp(const std::string& buttonName) { return engine::Input::GetButtonUp(buttonName); }
bool UniversalInput::GetMouseButton(int button) { return engine::Input::GetMouseButton(button); }
bool UniversalInput::GetMouseButtonDown(int button) { return engine::Input::GetMouseButtonDown(button); }
bool UniversalInput::GetMouseButtonUp(int button) { return engine::Input::GetMouseButtonUp(button); }

}  // namespace ZorvStudio

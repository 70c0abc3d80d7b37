/*
 * Answers static input calls by forwarding them to the current engine's input system, which is
 * looked up on each call rather than cached. Without an engine, reads fall back to false, zero, an
 * empty list or null, and setters do nothing. Named buttons are a layer on top: a name becomes one
 * or two key codes, which go through the same key reads that scripts call directly.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// touches() returns a reference, so its empty fallback has to outlive the call.
const std::vector<Touch> kNoTouches;

// Runs the read on the current input system, or returns the fallback when there is none. The
// fallback's type fixes the return type, so the callable's result must convert to it.
template <typename R, typename F>
R Read(R fallback, F&& read) {
    InputSystem* system = InputSystem::Current();
    return system ? read(*system) : fallback;
}

}  // namespace

int Input::touchCount() {
    return Read(0, [](InputSystem& s) { return static_cast<int>(s.touches().size()); });
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = touches();
    // The sign is tested first, because a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Error(StrCat("Input::GetTouch(", index, "): there are ", all.size(),
                          " touches this frame; check Input::touchCount() first."));
        return Touch{};
    }
    return all[static_cast<size_t>(index)];
}

// The list is refilled by the input system's next frame, so copy a touch that must be kept longer.
const std::vector<Touch>& Input::touches() {
    InputSystem* system = InputSystem::Current();
    return system ? system->touches() : kNoTouches;
}

Vector3 Input::mousePosition() {
    return Read(Vector3::zero, [](InputSystem& s) { return Vector3(s.mousePosition()); });
}
bool Input::GetMouseButton(int button) {
    return Read(false, [&](InputSystem& s) { return s.GetMouseButton(button); });
}
bool Input::GetMouseButtonDown(int button) {
    return Read(false, [&](InputSystem& s) { return s.GetMouseButtonDown(button); });
}
bool Input::GetMouseButtonUp(int button) {
    return Read(false, [&](InputSystem& s) { return s.GetMouseButtonUp(button); });
}
bool Input::mousePresent() {
    return Read(false, [](InputSystem& s) { return s.mousePresent(); });
}

namespace {

// The keys behind a named button; false when the name is not one of them.
bool ButtonKeys(const std::string& name, KeyCode& first, KeyCode& second) {
    struct Named {
        const char* name;
        KeyCode first, second;
    };
    // The second key is None for a button with a single key. The mouse codes work here because the
    // input system's key lookup sends them to the mouse buttons.
    static const Named kButtons[] = {
        {"Fire1", KeyCode::Mouse0, KeyCode::LeftControl}, {"Fire2", KeyCode::Mouse1, KeyCode::LeftAlt},
        {"Fire3", KeyCode::Mouse2, KeyCode::LeftShift},   {"Jump", KeyCode::Space, KeyCode::None},
        {"Submit", KeyCode::Return, KeyCode::None},       {"Cancel", KeyCode::Escape, KeyCode::None},
    };
    for (const Named& b : kButtons) {
        if (name != b.name) continue;
        first = b.first;
        second = b.second;
        return true;
    }
    // Reached after the whole table failed to match; the comparison is exact, so "jump" is not
    // "Jump".
    Log::Error(StrCat("Input: there is no button named '", name,
                      "'; use Fire1, Fire2, Fire3, Jump, Submit or Cancel, or read keys with GetKey."));
    return false;
}

// Applies one key test to both keys of a button and joins the results with or. Each key is judged
// by itself: with the left mouse button held, pressing left control still makes
// GetButtonDown("Fire1") true.
template <typename F>
bool EitherKey(const std::string& name, F&& read) {
    KeyCode first, second;
    // Leaves before the key codes are read, since an unknown name does not set them.
    if (!ButtonKeys(name, first, second)) return false;
    return read(first) || (second != KeyCode::None && read(second));
}

}  // namespace

bool Input::GetButton(const std::string& name) {
    return EitherKey(name, [](KeyCode k) { return GetKey(k); });
}
bool Input::GetButtonDown(const std::string& name) {
    return EitherKey(name, [](KeyCode k) { return GetKeyDown(k); });
}
bool Input::GetButtonUp(const std::string& name) {
    return EitherKey(name, [](KeyCode k) { return GetKeyUp(k); });
}

bool Input::GetKey(KeyCode key) {
    return Read(false, [&](InputSystem& s) { return s.GetKey(key); });
}
bool Input::GetKeyDown(KeyCode key) {
    return Read(false, [&](InputSystem& s) { return s.GetKeyDown(key); });
}
bool Input::GetKeyUp(KeyCode key) {
    return Read(false, [&](InputSystem& s) { return s.GetKeyUp(key); });
}
bool Input::anyKey() {
    return Read(false, [](InputSystem& s) { return s.anyKey(); });
}

Vector3 Input::acceleration() {
    return Read(Vector3::zero, [](InputSystem& s) { return s.acceleration(); });
}

bool Input::touchSupported() {
    return Read(false, [](InputSystem& s) { return s.touchSupported(); });
}
bool Input::simulateMouseWithTouches() {
    return Read(false, [](InputSystem& s) { return s.simulateMouseWithTouches(); });
}
void Input::SetSimulateMouseWithTouches(bool value) {
    // Without an engine the value is dropped, not remembered for a later one.
    if (InputSystem* s = InputSystem::Current()) s->SetSimulateMouseWithTouches(value);
}
bool Input::simulateTouchWithMouse() {
    return Read(false, [](InputSystem& s) { return s.simulateTouchWithMouse(); });
}
void Input::SetSimulateTouchWithMouse(bool value) {
    if (InputSystem* s = InputSystem::Current()) s->SetSimulateTouchWithMouse(value);
}
bool Input::multiTouchEnabled() {
    return Read(false, [](InputSystem& s) { return s.multiTouchEnabled(); });
}
void Input::SetMultiTouchEnabled(bool value) {
    if (InputSystem* s = InputSystem::Current()) s->SetMultiTouchEnabled(value);
}

// The device belongs to the current engine's input system, so ask again after the engine changes.
InputDevice* Input::device() {
    InputSystem* system = InputSystem::Current();
    return system ? &system->device() : nullptr;
}

}  // namespace engine

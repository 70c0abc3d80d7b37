#pragma once
// What the hardware reports: the window and tests push touches, mouse, keys and the accelerometer
// here between frames; the input system reads it all at the start of the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputDevice {
public:
    enum class EventType { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };
    struct Event {
        EventType type;
        int64_t id;  // the contact, the mouse button or the key code
        Vector2 position;
    };

    // `contact` is the platform's own id for one finger; any value, unique while the finger is down.
    void TouchDown(int64_t contact, Vector2 position) { Push(EventType::TouchDown, contact, position); }
    void TouchMove(int64_t contact, Vector2 position) { Push(EventType::TouchMove, contact, position); }
    void TouchUp(int64_t contact, Vector2 position) { Push(EventType::TouchUp, contact, position); }
    void TouchCancel(int64_t contact) { Push(EventType::TouchCancel, contact, {}); }

    void SetMousePosition(Vector2 position) { Push(EventType::MouseMove, 0, position); }
    // Buttons 0 (left), 1 (right) and 2 (middle).
    void MouseDown(int button) { Push(EventType::MouseDown, button, {}); }
    void MouseUp(int button) { Push(EventType::MouseUp, button, {}); }

    void KeyDown(KeyCode key) { Push(EventType::KeyDown, static_cast<int64_t>(key), {}); }
    void KeyUp(KeyCode key) { Push(EventType::KeyUp, static_cast<int64_t>(key), {}); }

    // In units of g: a phone lying flat on a table reads (0, 0, -1).
    void SetAcceleration(Vector3 g) { _acceleration = g; }
    Vector3 acceleration() const { return _acceleration; }

    // A phone has a touch screen and no mouse; a desktop window the other way round.
    void SetTouchSupported(bool value) { _touchSupported = value; }
    bool touchSupported() const { return _touchSupported; }
    void SetMousePresent(bool value) { _mousePresent = value; }
    bool mousePresent() const { return _mousePresent; }

    // Lets go of every finger, button and key (the window lost focus).
    void ReleaseAll() { _releaseAll = true; }

    // ---- read by the input system
    // The events since the last call, into `out` (emptied first); the two lists swap buffers, so
    // pushing and reading reuse them and a steady frame allocates nothing.
    void TakeEvents(std::vector<Event>& out) {
        out.clear();
        out.swap(_events);
    }
    bool TakeReleaseAll() {
        bool value = _releaseAll;
        _releaseAll = false;
        return value;
    }

private:
    void Push(EventType type, int64_t id, Vector2 position) { _events.push_back({type, id, position}); }

    std::vector<Event> _events;
    Vector3 _acceleration{0.0f, 0.0f, -1.0f};
    bool _touchSupported = true;
    bool _mousePresent = false;
    bool _releaseAll = false;
};

}  // namespace engine

/*
 * Turns the device's queued events into the per-frame state that input reads see. Each run clears
 * the previous frame's edges, applies any release-all, replays the events in order, then builds
 * the touch list and may drive the mouse from it. Buttons and contacts share one rule: a press and
 * release arriving in the same frame are spread over two, so a script polling once per frame sees
 * both. Mouse and touch can each stand in for the other, and touches made by the mouse are marked
 * Indirect so that they do not feed back.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// The finger the left mouse button stands in for; no platform hands out this id.
constexpr int64_t kMouseContact = std::numeric_limits<int64_t>::min();

// Both endings remove a contact after one visible frame; they differ in that a cancelled touch is
// not remembered for tap counting.
bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {}

// Logs on every call made without an engine, then returns null, so callers have to test the
// result.
InputSystem* InputSystem::Current() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Input read with no running engine; create an engine::Engine first.");
        return nullptr;
    }
    return &engine->GetSubsystem<InputSystem>();
}

void InputSystem::Run(FrameStage) {
    // Set before BeginFrame, which may end a held-over touch and stamp its tap with this time.
    _now = _engine.time().unscaledTime;
    BeginFrame();
    // Comes after BeginFrame has cleared the down flags and turned Began touches Stationary, so
    // these releases take effect in this frame instead of being put off.
    if (_device.TakeReleaseAll()) ReleaseEverything();
    _device.TakeEvents(_events);
    for (const InputDevice::Event& e : _events) Apply(e);
    // Runs after the last event, so a touch that moved several times gives one entry with the
    // total movement.
    FinishContacts();
    // Needs the finished touch list, and is skipped when a real mouse is present so the two do not
    // compete for the pointer.
    if (_simulateMouseWithTouches && !_device.mousePresent()) FollowFirstTouchWithMouse();
}

// ---------------------------------------------------------------- buttons and keys

void InputSystem::Press(Button& b) {
    // A repeated down, such as key auto-repeat, makes no new down edge. A press while a release is
    // pending is dropped here too, as the button still counts as held.
    if (b.held) return;
    b.held = true;
    b.down = true;
}

void InputSystem::Release(Button& b) {
    // Releasing a button that is not held makes no up edge.
    if (!b.held || b.releasePending) return;
    if (b.down) {
        b.releasePending = true;  // pressed this frame: let the press be seen first
        return;
    }
    b.held = false;
    b.up = true;
}

void InputSystem::BeginFrame(Button& b) {
    b.down = false;
    b.up = false;
    // Delivers the release put off last frame. A key tapped between two frames reads held and down
    // in the first, then up and not held in the second.
    if (b.releasePending) {
        b.releasePending = false;
        b.held = false;
        b.up = true;
    }
}

// This overload serves device events and stays silent, because its caller logs a warning. The
// const one serves script reads and logs an error itself.
InputSystem::Button* InputSystem::ButtonFor(int mouseButton) {
    if (mouseButton < 0 || mouseButton >= static_cast<int>(_mouse.size())) return nullptr;
    return &_mouse[static_cast<size_t>(mouseButton)];
}

const InputSystem::Button* InputSystem::ButtonFor(int mouseButton) const {
    if (mouseButton < 0 || mouseButton >= static_cast<int>(_mouse.size())) {
        Log::Error(
            StrCat("Input: mouse button ", mouseButton, " does not exist; use 0 (left), 1 (right) or 2 (middle)."));
        return nullptr;
    }
    return &_mouse[static_cast<size_t>(mouseButton)];
}

const InputSystem::Button* InputSystem::KeyFor(KeyCode key) const {
    int code = static_cast<int>(key);
    // Mouse key codes are read from the mouse buttons, by their distance from Mouse0: Mouse2 gives
    // button 2.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return ButtonFor(code - static_cast<int>(KeyCode::Mouse0));
    // Other codes index the key array directly, so those at or below 0, or past its limit, have no
    // button and read false.
    if (code <= 0 || code >= kKeyCodeLimit) return nullptr;
    return &_keys[static_cast<size_t>(code)];
}

bool InputSystem::GetMouseButton(int button) const {
    const Button* b = ButtonFor(button);
    return b && b->held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
    const Button* b = ButtonFor(button);
    return b && b->down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
    const Button* b = ButtonFor(button);
    return b && b->up;
}
bool InputSystem::GetKey(KeyCode key) const {
    const Button* b = KeyFor(key);
    return b && b->held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    const Button* b = KeyFor(key);
    return b && b->down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    const Button* b = KeyFor(key);
    return b && b->up;
}

bool InputSystem::anyKey() const {
    auto held = [](const Button& b) { return b.held; };
    return std::any_of(_keys.begin(), _keys.end(), held) || std::any_of(_mouse.begin(), _mouse.end(), held);
}

// ---------------------------------------------------------------- the frame

void InputSystem::BeginFrame() {
    for (Button& b : _mouse) BeginFrame(b);
    for (Button& b : _keys) BeginFrame(b);
    // Ended contacts stay through the frame that reported them and go here. This must come before
    // the pending ends below, or those would be erased unseen.
    std::erase_if(_contacts, [](const Contact& c) { return IsEnd(c.phase); });
    for (Contact& c : _contacts) {
        // The start-of-frame position is the base for this frame's movement and for the Moved
        // test.
        c.framePosition = c.position;
        if (c.pending == PendingEnd::Up)
            EndContact(c, TouchPhase::Ended);
        else if (c.pending == PendingEnd::Cancel)
            EndContact(c, TouchPhase::Canceled);
        else
            c.phase = TouchPhase::Stationary;  // Moved once FinishContacts sees it moved
        c.pending = PendingEnd::None;
    }
}

void InputSystem::ReleaseEverything() {
    // ContactEnd changes contacts in place and does not add or erase any, so looping over the list
    // here holds.
    for (Contact& c : _contacts)
        if (!IsEnd(c.phase)) ContactEnd(c.id, c.position, true, false);
    for (Button& b : _mouse) Release(b);
    for (Button& b : _keys) Release(b);
}

void InputSystem::Apply(const InputDevice::Event& e) {
    using T = InputDevice::EventType;
    switch (e.type) {
        case T::TouchDown:
            ContactDown(e.id, e.position, false);
            break;
        case T::TouchMove:
            ContactMove(e.id, e.position);
            break;
        case T::TouchUp:
            ContactEnd(e.id, e.position, false, true);
            break;
        case T::TouchCancel:
            ContactEnd(e.id, {}, true, false);
            // A cancel event carries an empty position, so the contact keeps its last one.
            break;
        case T::MouseMove:
            _mousePosition = e.position;
            // Has an effect only while the simulated finger is down; otherwise no live contact
            // matches.
            if (_simulateTouchWithMouse) ContactMove(kMouseContact, e.position);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            Button* b = ButtonFor(static_cast<int>(e.id));
            if (!b) {
                Log::Warning(StrCat("InputDevice: mouse button ", e.id, " ignored; only 0, 1 and 2 are read."));
                break;
            }
            bool down = e.type == T::MouseDown;
            down ? Press(*b) : Release(*b);
            // Only the left button acts as a finger. It uses the last mouse position because
            // button events carry none, so a move must be pushed before the press it belongs to.
            if (_simulateTouchWithMouse && e.id == 0) {
                if (down)
                    ContactDown(kMouseContact, _mousePosition, true);
                else
                    ContactEnd(kMouseContact, _mousePosition, false, true);
            }
            break;
        }
        case T::KeyDown:
        case T::KeyUp: {
            // Checked before indexing, as the device accepts whatever code it is given.
            if (e.id <= 0 || e.id >= kKeyCodeLimit) {
                Log::Warning(StrCat("InputDevice: key code ", e.id, " ignored; use an engine::KeyCode."));
                break;
            }
            Button& b = _keys[static_cast<size_t>(e.id)];
            e.type == T::KeyDown ? Press(b) : Release(b);
            break;
        }
    }
}

// ---------------------------------------------------------------- touches

InputSystem::Contact* InputSystem::LiveContact(int64_t id) {
    for (Contact& c : _contacts)
        if (c.id == id && c.pending == PendingEnd::None && !IsEnd(c.phase)) return &c;
    return nullptr;
}

int InputSystem::FreeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        // Ended contacts still in the list keep their number, so one frame cannot show two touches
        // with the same finger id. With 0 and 1 in use the next is 2; once 0 has been erased, the
        // next is 0 again.
        bool used = std::any_of(_contacts.begin(), _contacts.end(),
                                [&](const Contact& c) { return !c.ignored && c.fingerId == candidate; });
        if (!used) return candidate;
    }
}

void InputSystem::ContactDown(int64_t id, Vector2 position, bool simulated) {
    if (Contact* existing = LiveContact(id)) {
        existing->position = position;  // a repeated down is a move
        return;
    }
    Contact c;
    c.id = id;
    c.order = _nextOrder++;
    c.position = c.framePosition = position;
    c.phase = TouchPhase::Began;
    c.lastSample = _now;
    c.simulated = simulated;
    // With multi-touch off, a finger that lands while another counted one is down is tracked but
    // not reported. The choice is made at touch-down and holds for that contact's life, even after
    // the first finger lifts.
    c.ignored = !_multiTouchEnabled && std::any_of(_contacts.begin(), _contacts.end(),
                                                   [](const Contact& o) { return !o.ignored && !IsEnd(o.phase); });
    if (!c.ignored) {
        c.fingerId = FreeFingerId();
        // The gap runs from the end of the last counted touch to this touch-down, in unscaled
        // time. A nearby touch within the limit after one with tap count 2 gets 3; otherwise the
        // count restarts at 1.
        bool quick = _now - _lastTapEnd <= kMultiTapSeconds;
        bool near = Vector2::Distance(position, _lastTapPosition) <= kMultiTapPixels;
        c.tapCount = quick && near ? _lastTapCount + 1 : 1;
    }
    _contacts.push_back(c);
}

void InputSystem::ContactMove(int64_t id, Vector2 position) {
    if (Contact* c = LiveContact(id)) c->position = position;
}

void InputSystem::ContactEnd(int64_t id, Vector2 position, bool cancel, bool usePosition) {
    Contact* c = LiveContact(id);
    if (!c) return;
    if (usePosition) c->position = position;
    // A touch that began this frame keeps its Began phase, and BeginFrame ends it next frame. So a
    // quick tap reads Began, then Ended, then is gone.
    if (c->phase == TouchPhase::Began) {
        c->pending = cancel ? PendingEnd::Cancel : PendingEnd::Up;  // seen as Began first
        return;
    }
    EndContact(*c, cancel ? TouchPhase::Canceled : TouchPhase::Ended);
}

void InputSystem::EndContact(Contact& c, TouchPhase phase) {
    c.phase = phase;
    // Cancelled and ignored touches leave the tap memory as it was, so they neither extend nor
    // restart a multi-tap.
    if (phase != TouchPhase::Ended || c.ignored) return;
    _lastTapEnd = _now;
    _lastTapPosition = c.position;
    _lastTapCount = c.tapCount;
}

void InputSystem::FinishContacts() {
    _touches.clear();
    for (Contact& c : _contacts) {
        bool began = c.phase == TouchPhase::Began;
        // Compares net movement, so a finger that moves away and back within one frame stays
        // Stationary. Began and ended phases are kept even if the position changed.
        if (c.phase == TouchPhase::Stationary &&
            (c.position.x != c.framePosition.x || c.position.y != c.framePosition.y))
            c.phase = TouchPhase::Moved;
        if (c.ignored) continue;
        Touch t;
        t.fingerId = c.fingerId;
        t.position = t.rawPosition = c.position;
        // From (100, 50) through (110, 50) to (115, 50) in one frame gives (15, 0). A new touch
        // has no earlier frame to compare with, so it reports zero.
        t.deltaPosition = began ? Vector2::zero : c.position - c.framePosition;
        t.deltaTime = began ? 0.0f : static_cast<float>(_now - c.lastSample);
        t.tapCount = c.tapCount;
        t.phase = c.phase;
        t.type = c.simulated ? TouchType::Indirect : TouchType::Direct;
        _touches.push_back(t);
        c.lastSample = _now;
    }
    // Contacts are kept in the order they went down, so touches are too.
}

void InputSystem::FollowFirstTouchWithMouse() {
    const Touch* first = nullptr;
    // Skips touches made from the mouse, so with both simulations on the mouse does not drive
    // itself.
    for (size_t i = 0; i < _touches.size() && !first; ++i)
        if (_touches[i].type != TouchType::Indirect) first = &_touches[i];
    if (!first) return;
    _mousePosition = first->position;
    // Only a touch that begins while it is first presses the button. If the first finger lifts
    // while a second stays down, the button is released; the second then moves the pointer without
    // pressing.
    if (first->phase == TouchPhase::Began)
        Press(_mouse[0]);
    else if (IsEnd(first->phase))
        Release(_mouse[0]);
}

}  // namespace engine

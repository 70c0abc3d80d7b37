#pragma once
// Snapshots the input device at the start of every frame (FrameStage::Input), so everything that
// runs in the frame reads the same touches, buttons and keys. A press and a release that arrive in
// the same frame are both seen: the release takes effect one frame later.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

class InputSystem final : public Subsystem {
public:
    explicit InputSystem(Engine& engine);

    // The current engine's input system, created on first use; null (and a log line) without an engine.
    static InputSystem* Current();

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Input); }
    void Run(FrameStage stage) override;

    InputDevice& device() { return _device; }

    // Touches of this frame, in the order their fingers went down.
    const std::vector<Touch>& touches() const { return _touches; }
    Vector2 mousePosition() const { return _mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    Vector3 acceleration() const { return _device.acceleration(); }
    bool touchSupported() const { return _device.touchSupported() || _simulateTouchWithMouse; }
    bool mousePresent() const { return _device.mousePresent(); }

    // Without a mouse, the mouse position and button 0 follow the first finger (on by default).
    bool simulateMouseWithTouches() const { return _simulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool value) { _simulateMouseWithTouches = value; }
    // The left mouse button acts as finger 0 (for a desktop window); off by default.
    bool simulateTouchWithMouse() const { return _simulateTouchWithMouse; }
    void SetSimulateTouchWithMouse(bool value) { _simulateTouchWithMouse = value; }
    // When off, a finger that goes down while another is down is ignored until it lifts.
    bool multiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool value) { _multiTouchEnabled = value; }

    // A second touch is a multi-tap when it begins this soon and this close to where the last one ended.
    static constexpr double kMultiTapSeconds = 0.3;
    static constexpr float kMultiTapPixels = 100.0f;

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releasePending = false;
    };
    enum class PendingEnd : uint8_t { None, Up, Cancel };
    struct Contact {
        int64_t id = 0;
        int fingerId = 0;
        uint64_t order = 0;
        Vector2 position;
        Vector2 framePosition;  // where it was at the previous frame
        TouchPhase phase = TouchPhase::Began;
        PendingEnd pending = PendingEnd::None;
        int tapCount = 1;
        double lastSample = 0.0;
        bool simulated = false;
        bool ignored = false;  // a second finger while multi-touch is off
    };

    static void Press(Button& b);
    static void Release(Button& b);
    static void BeginFrame(Button& b);
    Button* ButtonFor(int mouseButton);
    const Button* ButtonFor(int mouseButton) const;
    const Button* KeyFor(KeyCode key) const;

    void BeginFrame();
    void ReleaseEverything();
    void Apply(const InputDevice::Event& e);
    void ContactDown(int64_t id, Vector2 position, bool simulated);
    void ContactMove(int64_t id, Vector2 position);
    void ContactEnd(int64_t id, Vector2 position, bool cancel, bool usePosition);
    void EndContact(Contact& c, TouchPhase phase);
    Contact* LiveContact(int64_t id);
    int FreeFingerId() const;
    void FinishContacts();
    void FollowFirstTouchWithMouse();

    Engine& _engine;
    InputDevice _device;
    std::vector<InputDevice::Event> _events;  // this frame's, read from the device
    std::vector<Contact> _contacts;
    std::vector<Touch> _touches;
    std::array<Button, 3> _mouse{};
    std::vector<Button> _keys = std::vector<Button>(kKeyCodeLimit);
    Vector2 _mousePosition;
    uint64_t _nextOrder = 1;
    double _now = 0.0;
    double _lastTapEnd = -1.0e9;
    Vector2 _lastTapPosition;
    int _lastTapCount = 0;
    bool _simulateMouseWithTouches = true;
    bool _simulateTouchWithMouse = false;
    bool _multiTouchEnabled = true;
};

}  // namespace engine

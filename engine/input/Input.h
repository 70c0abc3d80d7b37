#pragma once
// Static view of the current engine's input, with the names game scripts use. Every read in a frame
// sees the snapshot taken at the start of that frame.
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputDevice;

class Input {
public:
    static int touchCount();
    // An index out of range logs and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Screen pixels, origin at the bottom left; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool mousePresent();

    // The standard named buttons: "Fire1" (left mouse, left ctrl), "Fire2" (right mouse, left alt),
    // "Fire3" (middle mouse, left shift), "Jump" (space), "Submit" (return), "Cancel" (escape).
    // Another name logs and reads false.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held.
    static bool anyKey();

    // In units of g.
    static Vector3 acceleration();

    static bool touchSupported();
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool value);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);

    // Where the window and tests push what the hardware reports; null without an engine.
    static InputDevice* device();
};

}  // namespace engine

#pragma once
// Touch input that falls back to one touch simulated with the mouse when the device has no touch
// screen; buttons pass straight to the engine's input.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"

namespace ZorvStudio {

class UniversalInput {
public:
    static bool TouchSupported();
    static int touchCount();
    // Without a touch screen the simulated touch, whatever the index; asking when there is none
    // is logged and gives a default touch.
    static engine::Touch GetTouch(int index);
    static std::vector<engine::Touch> Touches();
    static std::optional<engine::Touch> FakeTouch();

    static bool GetButton(const std::string& buttonName);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace ZorvStudio

#pragma once
// A running offer timer remembered per game area, so the offer can resume it.
#include "engine/core/Vector3.h"

namespace ZorvStudio {

struct TimerData {
    bool isEnabled = false;
    float duration = 0.0f;
    engine::Vector3 position;
};

}  // namespace ZorvStudio

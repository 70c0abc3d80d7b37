#pragma once
// One finger on the screen as the game reads it for one frame.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    // Small and stable while the finger is down; the lowest free id is reused by the next finger.
    int fingerId = 0;
    // Screen pixels, origin at the bottom left, y up.
    Vector2 position;
    Vector2 rawPosition;
    // Movement since the previous frame; zero on Began.
    Vector2 deltaPosition;
    // Seconds since the previous sample of this touch; zero on Began.
    float deltaTime = 0.0f;
    // 1 for a single tap, 2 for a quick second tap near the first, and so on.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

}  // namespace engine

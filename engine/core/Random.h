#pragma once
// Static view of the current engine's random source (seed it in tests).
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();
    // Inclusive of both ends.
    static float Range(float a, float b);
    // Exclusive of b; a when b <= a.
    static int Range(int a, int b);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine

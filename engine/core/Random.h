#pragma once
// Static view of the current engine's random source (seed it in tests).
#include <cstdint>
#include <vector>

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

    // Tests: the next integer draws of the current engine return these, in order, before the
    // generator is asked again. A scripted value outside a draw's range is clamped into it.
    static void ScriptIntDraws(const std::vector<int>& values);
    // Scripted integer draws not yet used.
    static int scriptedIntDrawsLeft();
};

}  // namespace engine

#pragma once
// A seedable, deterministic random generator (xoshiro128**, seeded through splitmix64).
// The same seed gives the same sequence on every platform; there is no global instance.
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0x12345678u);

    void Seed(uint32_t seed);

    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform between a and b, both included; a when a == b, and b may be below a.
    float Range(float a, float b);
    // Uniform in [a, b), so b itself never comes; a when b <= a.
    int Range(int a, int b);
    // Uniform over the disc of radius 1.
    Vector2 insideUnitCircle();
    // Uniform over the ball of radius 1.
    Vector3 insideUnitSphere();
    // Uniform over the sphere of radius 1.
    Vector3 onUnitSphere();
    // Uniform over all rotations.
    Quaternion rotation();

    // The next 32 raw bits.
    uint32_t NextUInt();
    // The mapping value() uses: the top 24 bits over 2^24 - 1, so 0 and 1 are both reachable.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    uint32_t _state[4];
};

}  // namespace engine

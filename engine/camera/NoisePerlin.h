#pragma once
// Camera shake: smooth gradient noise on three position and three rotation channels.
// The offsets are amplitudeGain x amplitude x noise, so an amplitude gain of 0 gives no offset at
// all; the noise clock runs at frequencyGain x frequency, so a frequency gain of 0 holds it still.
// The same seed gives the same shake.
#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

class NoisePerlin {
public:
    explicit NoisePerlin(uint32_t seed) : _seed(seed) {}

    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    // Peak offsets at gain 1: position in the camera's own axes (units), rotation in degrees
    // about the camera's own axes.
    Vector3 positionAmplitude{0.5f, 0.5f, 0.0f};
    Vector3 rotationAmplitude{1.0f, 1.0f, 0.0f};
    // Noise cycles per second at frequency gain 1.
    float frequency = 1.0f;

    uint32_t seed() const { return _seed; }
    // Restarts the shake from its beginning with a new seed.
    void ReSeed(uint32_t seed);
    double noiseTime() const { return _time; }

    void Advance(float deltaTime);
    Vector3 positionOffset() const;
    Vector3 rotationOffset() const;

private:
    float Channel(int channel) const;

    uint32_t _seed;
    double _time = 0.0;
};

}  // namespace engine

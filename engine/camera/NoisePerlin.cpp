/*
 * Produces repeatable, smooth shake from one-dimensional gradient noise. Advance moves one clock
 * shared by the channels; the offset methods only sample it, so they can be called repeatedly
 * within a frame with the same result.
 */
#include "engine/camera/NoisePerlin.h"

#include <cmath>

namespace engine {
namespace {

// A gradient in [-1, 1] for one lattice point of one channel.
float Gradient(uint32_t seed, int channel, int64_t point) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(channel) * 0x9E3779B97F4A7C15ull) ^
                 static_cast<uint64_t>(point) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly: 0 maps to -1, 8388608 to 0, and the largest value to
    // just under 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Flat at both ends, so neighbouring cells join without a kink; 0.5 maps to 0.5.
float Fade(float f) { return f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f); }

}  // namespace

void NoisePerlin::ReSeed(uint32_t seed) {
    _seed = seed;
    _time = 0.0;
}

void NoisePerlin::Advance(float deltaTime) {
    if (deltaTime > 0.0f) _time += static_cast<double>(deltaTime) * frequencyGain * frequency;
}

float NoisePerlin::Channel(int channel) const {
    // Channels start at different places of the lattice so they do not move in step.
    double t = _time + channel * 17.31;
    double cell = std::floor(t);
    auto point = static_cast<int64_t>(cell);
    float f = static_cast<float>(t - cell);
    float a = Gradient(_seed, channel, point) * f;
    float b = Gradient(_seed, channel, point + 1) * (f - 1.0f);
    // Gradients 1 and -1 at f = 0.5 blend to 0.5, so doubling brings the peak to 1.
    return 2.0f * (a + (b - a) * Fade(f));
}

Vector3 NoisePerlin::positionOffset() const {
    if (amplitudeGain == 0.0f) return Vector3::zero;
    return Vector3::Scale(positionAmplitude, {Channel(0), Channel(1), Channel(2)}) * amplitudeGain;
}

Vector3 NoisePerlin::rotationOffset() const {
    if (amplitudeGain == 0.0f) return Vector3::zero;
    return Vector3::Scale(rotationAmplitude, {Channel(3), Channel(4), Channel(5)}) * amplitudeGain;
}

}  // namespace engine

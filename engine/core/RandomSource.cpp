#include "engine/core/RandomSource.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

uint32_t RotateLeft(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

RandomSource::RandomSource(uint32_t seed) { Seed(seed); }

void RandomSource::Seed(uint32_t seed) {
    uint64_t mix = seed;
    uint64_t a = SplitMix64(mix);
    uint64_t b = SplitMix64(mix);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

uint32_t RandomSource::NextUInt() {
    uint32_t* s = _state;
    uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float RandomSource::value() { return UnitFromBits(NextUInt()); }

float RandomSource::Range(float a, float b) {
    // std::lerp gives exactly a at 0 and b at 1 and stays between them, whichever is larger.
    return std::lerp(a, b, value());
}

int RandomSource::Range(int a, int b) {
    if (b <= a) return a;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-and-reject: no modulo bias.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(product >> 32));
}

Vector2 RandomSource::insideUnitCircle() {
    // The square root spreads points evenly over the area instead of bunching them at the centre.
    float radius = std::sqrt(value());
    float angle = value() * kTwoPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomSource::onUnitSphere() {
    // Height uniform in [-1, 1] gives an even spread over the sphere's surface.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * kTwoPi;
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 RandomSource::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Quaternion RandomSource::rotation() {
    // Shoemake's uniform rotation from three uniform numbers.
    float u1 = value();
    float a = value() * kTwoPi;
    float b = value() * kTwoPi;
    float low = std::sqrt(1.0f - u1);
    float high = std::sqrt(u1);
    return Quaternion{low * std::sin(a), low * std::cos(a), high * std::sin(b), high * std::cos(b)}.normalized();
}

}  // namespace engine

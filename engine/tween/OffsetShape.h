#pragma once
// The offsets of a punch or a shake over progress 0..1: a path through waypoints spaced evenly in
// time, starting and ending at exactly zero, so the animated value returns to where it began.
//   Punch: out along the punch vector, back past the start (scaled by elasticity), and so on,
//          each swing smaller than the last.
//   Shake: to random points about the start, each roughly opposite the previous one (turned by up
//          to `randomness` degrees); with fadeOut the points shrink towards the end. The points come
//          from a seed, so the same seed gives the same shake.
#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

class OffsetShape {
public:
    static OffsetShape Punch(const Vector3& punch, float duration, int vibrato, float elasticity);
    // planar: the shake stays in the xy plane (interface positions).
    static OffsetShape Shake(const Vector3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                             bool planar, uint32_t seed);

    Vector3 At(float s) const;
    int segments() const { return _segments; }

private:
    enum class Kind : uint8_t { Punch, Shake };
    Vector3 Point(int i) const;
    Vector3 ShakePoint(int i) const;
    static int SegmentsFor(float duration, int vibrato);

    Kind _kind = Kind::Punch;
    bool _fadeOut = true;
    bool _planar = false;
    int _segments = 2;
    float _spread = 0.0f;  // elasticity for a punch, randomness (degrees) for a shake
    uint32_t _seed = 0;
    Vector3 _vector;  // punch, or shake strength per axis
    Vector3 _base;    // a shake's first direction
};

}  // namespace engine

/*
 * Builds punch and shake paths and samples them. The factories fix the segment count and
 * parameters once; after that At finds the two waypoints around s and blends them, and Point works
 * each waypoint out from its index alone. Nothing changes while sampling, so s may be asked for in
 * any order, and looping repeats the same path.
 */
#include "engine/tween/OffsetShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RandomSource.h"

namespace engine {

namespace {

// One generator per waypoint, so any point can be found without walking the ones before it.
RandomSource PointSource(uint32_t seed, int i) {
    // The multiplier is odd, so for one seed different indices give different generator seeds.
    return RandomSource(seed ^ (static_cast<uint32_t>(i) * 0x9E3779B9u + 0x7F4A7C15u));
}

Vector3 Planar(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0.0f};
}

}  // namespace

int OffsetShape::SegmentsFor(float duration, int vibrato) {
    // The fraction is dropped: vibrato 10 over 0.5 seconds gives 5 segments. At least 2 leaves one
    // waypoint between the fixed ends and keeps the punch's division by _segments - 1 off zero.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

OffsetShape OffsetShape::Punch(const Vector3& punch, float duration, int vibrato, float elasticity) {
    OffsetShape shape;
    shape._kind = Kind::Punch;
    shape._segments = SegmentsFor(duration, vibrato);
    shape._spread = Mathf::Clamp01(elasticity);
    shape._vector = punch;
    return shape;
}

OffsetShape OffsetShape::Shake(const Vector3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                               bool planar, uint32_t seed) {
    OffsetShape shape;
    shape._kind = Kind::Shake;
    shape._segments = SegmentsFor(duration, vibrato);
    shape._spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
    shape._fadeOut = fadeOut;
    shape._planar = planar;
    shape._seed = seed;
    shape._vector = strength;
    RandomSource source(seed);
    shape._base = planar ? Planar(source.Range(0.0f, 360.0f)) : source.onUnitSphere();
    return shape;
}

Vector3 OffsetShape::Point(int i) const {
    if (i <= 0 || i >= _segments) return Vector3::zero;
    if (_kind == Kind::Shake) return ShakePoint(i);
    // With 5 segments and elasticity 0.5, points 1 to 4 are 1, -0.375, 0.5 and -0.125 times the
    // punch.
    const float decay = static_cast<float>(_segments - i) / static_cast<float>(_segments - 1);
    const float side = (i & 1) ? 1.0f : -_spread;
    return _vector * (decay * side);
}

Vector3 OffsetShape::ShakePoint(int i) const {
    RandomSource source = PointSource(_seed, i);
    // Drawn before the sphere point below; swapping the draws would change the shake a seed gives.
    const float turn = source.Range(-_spread, _spread);
    const Vector3 opposite = (i & 1) ? _base : -_base;
    Vector3 direction;
    if (_planar) {
        direction = Quaternion::AngleAxis(turn, Vector3::forward) * opposite;
    } else {
        Vector3 axis = Vector3::Cross(opposite, source.onUnitSphere()).normalized();
        // A random vector parallel to the direction gives no usable axis, so a perpendicular one
        // stands in.
        if (axis == Vector3::zero) axis = Vector3::Orthogonal(opposite);
        direction = Quaternion::AngleAxis(turn, axis) * opposite;
    }
    const float size = _fadeOut ? static_cast<float>(_segments - i) / static_cast<float>(_segments) : 1.0f;
    return Vector3::Scale(direction * size, _vector);
}

Vector3 OffsetShape::At(float s) const {
    s = Mathf::Clamp01(s);
    const float x = s * static_cast<float>(_segments);
    // At s = 1 the index would be _segments; capping it makes f = 1, which lands on the zero end
    // point.
    const int i = std::min(static_cast<int>(x), _segments - 1);
    const float f = x - static_cast<float>(i);
    return Point(i) * (1.0f - f) + Point(i + 1) * f;
}

}  // namespace engine

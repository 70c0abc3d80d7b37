/*
 * Creates the ready-made transform tweens. Each public function picks a plugin and its arguments,
 * and the helpers pass them through Make, which creates the tween in TweenManager, and Bind, which
 * ties it to the transform. Moves and scales share Vector, with Axis narrowing it to one
 * component; punches and shakes share Offset, which pairs an OffsetShape with an accessor. The
 * returned handle can be configured further by the caller.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/JumpPlugin.h"
#include "engine/tween/OffsetPlugin.h"
#include "engine/tween/RotatePlugin.h"
#include "engine/tween/TransformVectorPlugin.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The transform becomes the tween's fixed target: the plugin writes to it.
Tween Bind(Transform& t, Tween tween) {
    TweenManager& m = TweenManager::Get();
    // The record is reached through index and generation, the handle's identity; if it does not
    // resolve, the handle is returned unbound.
    if (TweenRecord* r = m.Resolve(tween.index(), tween.generation())) {
        m.SetTarget(*r, &t, true);
    }
    return tween;
}

// The arguments after duration go on to the constructor of P, so their order must match it.
template <typename P, typename... A>
Tween Make(Transform& t, float duration, A&&... args) {
    return Bind(t, TweenManager::Get().CreateTween<P>(duration, std::forward<A>(args)...));
}

Tween Vector(Transform& t, TransformVector property, const Vector3& end, float duration,
             uint8_t axes = TransformVectorPlugin::kAllAxes) {
    Tween tween = Make<TransformVectorPlugin>(t, duration, property, end, axes);
    // Set for every tween made through here, scales included, but not for jumps, rotations,
    // punches or shakes.
    if (TweenRecord* r = TweenManager::Get().Resolve(tween.index(), tween.generation())) r->transformMove = true;
    return tween;
}

// Only one component of v is filled in, and the mask names it: axis 1 gives mask 2, axis 2 gives
// mask 4. The axis must be 0, 1 or 2.
Tween Axis(Transform& t, TransformVector property, int axis, float end, float duration) {
    Vector3 v;
    v[axis] = end;
    return Vector(t, property, v, duration, static_cast<uint8_t>(1u << axis));
}

template <typename Access>
Tween Offset(Transform& t, float duration, const OffsetShape& shape) {
    return Make<OffsetPlugin<Access>>(t, duration, Access{}, shape);
}

OffsetShape ShakeShape(const Vector3& strength, float duration, int vibrato, float randomness, bool fadeOut) {
    // The seed is taken when the tween is created and kept in its shape, so every loop of one
    // shake follows the same path. The false keeps these shakes out of planar mode, so they can
    // move along all three axes.
    return OffsetShape::Shake(strength, duration, vibrato, randomness, fadeOut, false, TweenManager::Get().NextSeed());
}

Vector3 Uniform(float v) { return {v, v, v}; }

}  // namespace

Tween DOMove(Transform& t, const Vector3& end, float d) { return Vector(t, TransformVector::Position, end, d); }
Tween DOMoveX(Transform& t, float end, float d) { return Axis(t, TransformVector::Position, 0, end, d); }
Tween DOMoveY(Transform& t, float end, float d) { return Axis(t, TransformVector::Position, 1, end, d); }
Tween DOMoveZ(Transform& t, float end, float d) { return Axis(t, TransformVector::Position, 2, end, d); }
Tween DOLocalMove(Transform& t, const Vector3& end, float d) {
    return Vector(t, TransformVector::LocalPosition, end, d);
}
Tween DOLocalMoveX(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalPosition, 0, end, d); }
Tween DOLocalMoveY(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalPosition, 1, end, d); }
Tween DOLocalMoveZ(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalPosition, 2, end, d); }

// The plugin counts hops from eased progress, so the ease is set to Linear to give them equal
// time. Under the default OutQuad, half the time would already be s = 0.75, squeezing the early
// hops and stretching the last. World space; a numJumps below 1 is raised to 1 by the plugin.
Tween DOJump(Transform& t, const Vector3& end, float power, int numJumps, float d) {
    return Make<JumpPlugin>(t, d, false, end, power, numJumps).SetEase(Ease::Linear);
}
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int numJumps, float d) {
    return Make<JumpPlugin>(t, d, true, end, power, numJumps).SetEase(Ease::Linear);
}

// Turns in world space, DOLocalRotate in the parent's; the flag decides which rotation the plugin
// both reads and writes.
Tween DORotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return Make<RotatePlugin>(t, d, false, endEuler, mode);
}
Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return Make<RotatePlugin>(t, d, true, endEuler, mode);
}

Tween DOScale(Transform& t, const Vector3& end, float d) { return Vector(t, TransformVector::LocalScale, end, d); }
// One number scales all three axes to the same end value, even if they start out different.
Tween DOScale(Transform& t, float end, float d) { return Vector(t, TransformVector::LocalScale, Uniform(end), d); }
Tween DOScaleX(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalScale, 0, end, d); }
Tween DOScaleY(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalScale, 1, end, d); }
Tween DOScaleZ(Transform& t, float end, float d) { return Axis(t, TransformVector::LocalScale, 2, end, d); }

// The duration is used twice, as the tween's length and to work out the number of swings, so both
// must get the same d. With vibrato 10, d = 1 gives 10 segments and d = 0.5 gives 5, which keeps
// the pace equal.
Tween DOPunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Offset<LocalPositionAccess>(t, d, OffsetShape::Punch(punch, d, vibrato, elasticity));
}
Tween DOPunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Offset<LocalScaleAccess>(t, d, OffsetShape::Punch(punch, d, vibrato, elasticity));
}
// The punch is in Euler degrees and is applied on top of the start rotation, not added to its
// angles.
Tween DOPunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Offset<LocalRotationAccess>(t, d, OffsetShape::Punch(punch, d, vibrato, elasticity));
}

// A strength component of 0 keeps that axis still, because the random direction is multiplied by
// strength axis by axis.
Tween DOShakePosition(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Offset<LocalPositionAccess>(t, d, ShakeShape(strength, d, vibrato, randomness, fadeOut));
}
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(t, d, Uniform(strength), vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Offset<LocalScaleAccess>(t, d, ShakeShape(strength, d, vibrato, randomness, fadeOut));
}
Tween DOShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(t, d, Uniform(strength), vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Offset<LocalRotationAccess>(t, d, ShakeShape(strength, d, vibrato, randomness, fadeOut));
}
// The single strength is in degrees and is used for all three axes.
Tween DOShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(t, d, Uniform(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine

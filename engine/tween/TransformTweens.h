#pragma once
// Transform shortcuts. Each tween targets the transform, so Tweens::KillByTarget(&transform) stops
// it and it stops by itself once the transform is destroyed. Moves, jumps, rotations and scales
// read their start when they begin (after any delay); punches and shakes work on the local
// position, scale and rotation and return there.
#include "engine/core/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

Tween DOMove(Transform& t, const Vector3& end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOMoveZ(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);

// numJumps hops of height `power` on the way to `end`. Jumps default to the Linear ease.
Tween DOJump(Transform& t, const Vector3& end, float power, int numJumps, float duration);
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int numJumps, float duration);

Tween DORotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(Transform& t, const Vector3& end, float duration);
Tween DOScale(Transform& t, float end, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOScaleZ(Transform& t, float end, float duration);

// Out along `punch` and back, swinging vibrato times a second; elasticity 0..1 is how far the
// swings go back past the start.
Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Euler degrees.
Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Random offsets up to `strength` per axis, vibrato per second; randomness 0..180 degrees turns
// each point from the opposite of the last. Reproducible under a seeded engine::Random.
Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
Tween DOShakeScale(Transform& t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
// Euler degrees.
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);

}  // namespace engine

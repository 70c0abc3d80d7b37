#pragma once
// The options every tween and sequence shares, each returning the handle so calls chain:
//   DOLocalMove(t, end, 0.3f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([this] { Land(); });
// Set them on the frame the tween is made; a tween inside a sequence keeps the timing it had when
// it was added.
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

template <typename Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease) const;
    // A custom curve: eased progress for progress in [0, 1].
    Self SetEase(EaseCurve curve) const;
    // Seconds before the tween begins (OnStart fires when it does).
    Self SetDelay(float seconds) const;
    // -1 loops for ever; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // True runs on unscaled time, so the tween goes on while the time scale is 0.
    Self SetUpdate(bool unscaledTime) const;
    Self SetId(int id) const;
    // The object for kill by target; the tween stops (silently) once it is destroyed.
    Self SetTarget(Object* target) const;
    // Off: the tween stays alive (and complete) after its end until killed.
    Self SetAutoKill(bool autoKill = true) const;

    Self OnStart(TweenCallback callback) const;
    // After every step that moved the value.
    Self OnUpdate(TweenCallback callback) const;
    // At the end of each loop.
    Self OnStepComplete(TweenCallback callback) const;
    Self OnComplete(TweenCallback callback) const;
    // When the tween dies: killed, or auto-killed after completing. Not when its target died.
    Self OnKill(TweenCallback callback) const;
    // Once, when the tween stops because its target was destroyed (never at shutdown), so what waits
    // on its end (a credit, a pool return) still happens.
    Self OnTargetLost(TweenCallback callback) const;

protected:
    Self self() const { return Self(_index, _generation); }
};

}  // namespace engine

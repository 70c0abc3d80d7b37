#pragma once
// Grows an object from nothing to its scale, or shrinks it away and deactivates it. A new grow or
// shrink first stops the running one and puts back the scale from before it, so a show during a
// hide ends shown at full scale.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace ZorvStudio::ArcadeIdleSystem {

class ScaleFade {
public:
    // Scales up from zero; `activateAtEnd` activates only when it ends, else at once.
    engine::Tween Grow(engine::Transform& t, float duration, engine::Ease ease, bool activateAtEnd = false);
    // Scales to zero, then deactivates and puts the scale back.
    engine::Tween Shrink(engine::Transform& t, float duration, engine::Ease ease);
    // Stops a running grow or shrink, putting back the scale from before it.
    void Stop();

private:
    engine::Tween _tween;
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _restScale = engine::Vector3::one;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// Handle to one tween of a value. Made by the shortcuts (TransformTweens.h) and Tweens::To.
#include "engine/tween/TweenSettings.h"

namespace engine {

class Tween final : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;

    // The end is taken as an offset from the start value (read when the tween begins).
    // Call it before From.
    Tween SetRelative(bool relative = true) const;
    // Runs backwards: the value jumps to the end given now and tweens back to where it is.
    Tween From() const;
};

}  // namespace engine

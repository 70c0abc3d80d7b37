#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween (loops, ease, delay and
// callbacks apply to the whole). Build it on the frame it is made: steps cannot be added once it
// has begun. A nested tween's delay shifts its place; its endless loops become one loop.
#include "engine/tween/TweenSettings.h"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // At the end of the timeline.
    Sequence Append(const TweenHandle& tween) const;
    // At the start of the step added last.
    Sequence Join(const TweenHandle& tween) const;
    Sequence Insert(float time, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already added later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float time, TweenCallback callback) const;

    // One loop of the timeline, in seconds.
    float duration() const;
};

}  // namespace engine

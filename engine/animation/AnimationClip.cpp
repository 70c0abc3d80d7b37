/*
 * Keeps a clip's events sorted by time and within zero to the clip's length. Bad lengths and times
 * are logged and repaired, not refused. The two shorter AddEvent overloads only fill an
 * AnimationEvent and hand it to the first one, which does the checking and inserting.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length), _loop(loop) {
    if (!std::isfinite(length) || length < 0.0f) {
        Log::Warning(StrCat("AnimationClip '", _name, "': the length must be zero or more seconds; took 0."));
        _length = 0.0f;
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!std::isfinite(event.time) || event.time < 0.0f || event.time > _length) {
        Log::Warning(StrCat("AnimationClip '", _name, "': event '", event.functionName,
                            "' lies outside the clip; moved it into the clip."));
        // In a 2 second clip, 3.0 becomes 2.0 and -1.0 becomes 0. NaN and infinities become 0; a
        // NaN would break the ordering the search below needs.
        event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, _length) : 0.0f;
    }
    // Finds the first strictly later event: with 0.2, 0.5 and 0.9 present, a new 0.5 goes in just
    // before 0.9.
    auto after = std::upper_bound(_events.begin(), _events.end(), event.time,
                                  [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(after, std::move(event));
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(functionName);
    AddEvent(std::move(event));
}

void AnimationClip::AddEvent(float time, std::function<void()> callback) {
    AnimationEvent event;
    event.time = time;
    event.callback = std::move(callback);
    AddEvent(std::move(event));
}

}  // namespace engine

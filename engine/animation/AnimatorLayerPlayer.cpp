/*
 * Moves one layer's playback forward and tells the Host about events and clip ends passed on the
 * way. Step picks a transition from the time left by the previous step, then Advance moves the
 * current state, and the next one during a blend, through AdvanceOnce or AdvanceLooping. _next is
 * meaningful only while _inTransition is set. A false from a Host callback travels straight up
 * through these calls, and no member may be touched after it, since the player may be gone.
 */
#include "engine/animation/AnimatorLayerPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

void AnimatorLayerPlayer::Reset(const AnimatorControllerLayer* layer, int index) {
    _layer = layer;
    _index = index;
    _inTransition = false;
    _current = (layer && layer->defaultState >= 0) ? Enter(layer->defaultState, 0.0f) : Playback{};
}

// Needs a layer and a valid state index, which callers ensure. A normalized time of 0.25 in a 2
// second clip starts at 0.5 seconds; negative or non-finite input starts at 0. Setting lastFrom to
// the same value keeps a looping state from seeing an exit time as passed on entry.
AnimatorLayerPlayer::Playback AnimatorLayerPlayer::Enter(int state, float normalizedTime) const {
    Playback p;
    p.state = state;
    double length = _layer->states[static_cast<size_t>(state)]->length();
    p.time = p.lastFrom = (std::isfinite(normalizedTime) && normalizedTime > 0.0f) ? normalizedTime * length : 0.0;
    return p;
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    if (!_layer) return;
    _inTransition = false;
    _current = Enter(state, normalizedTime);
}

void AnimatorLayerPlayer::CrossFade(int state, float seconds, float normalizedOffset) {
    if (!_layer) return;
    if (_inTransition) _current = _next;  // a new blend starts from where the last one was going
    // Written as a negation so that NaN, like zero or less, becomes an immediate jump. With no
    // current state there is nothing to blend from.
    if (!(seconds > 0.0f) || _current.state < 0) {
        Play(state, normalizedOffset);
        return;
    }
    _next = Enter(state, normalizedOffset);
    _inTransition = true;
    _transitionElapsed = 0.0f;
    _transitionDuration = seconds;
}

bool AnimatorLayerPlayer::Step(float deltaTime, Host& host) {
    if (!playing()) return true;
    int destination = -1;
    if (!_inTransition) {
        if (const AnimatorStateTransition* t = FindTransition(host, destination)) {
            // Triggers are consumed before the state changes, so one trigger does not fire a
            // second transition in a later step.
            host.ConsumeTriggers(*t);
            CrossFade(destination, t->duration, t->offset);
        }
    }
    if (!Advance(_current, deltaTime, host)) return false;
    if (!_inTransition) return true;
    if (!Advance(_next, deltaTime, host)) return false;
    // The blend runs on unscaled step time, not on either state's speed, and counts the step that
    // started it: 0.25 seconds at 0.1 per step ends in the third step.
    _transitionElapsed += deltaTime > 0.0f ? deltaTime : 0.0f;
    if (_transitionElapsed >= _transitionDuration) {
        _current = _next;
        _inTransition = false;
    }
    return true;
}

// destination is overwritten for each candidate, so it means something only when the result is not
// null.
const AnimatorStateTransition* AnimatorLayerPlayer::FindTransition(Host& host, int& destination) {
    for (const AnimatorStateTransition& t : _layer->anyStateTransitions) {
        destination = _layer->FindState(t.destinationHash);
        if (MayFire(t, destination, true, host)) return &t;
    }
    for (const AnimatorStateTransition& t : StateOf(_current).transitions) {
        destination = _layer->FindState(t.destinationHash);
        if (MayFire(t, destination, false, host)) return &t;
    }
    return nullptr;
}

bool AnimatorLayerPlayer::MayFire(const AnimatorStateTransition& t, int destination, bool fromAnyState, Host& host) {
    bool invalid = destination < 0 || (!t.hasExitTime && t.conditions.empty());
    if (invalid) {
        // Keyed by the transition's address, so each broken transition is logged once, not every
        // step.
        if (_warned.insert(&t).second)
            Log::Warning(
                StrCat("Animator layer '", _layer->name, "': the transition to '", t.destination,
                       destination < 0 ? "' leads to no state of the layer" : "' needs a condition or an exit time",
                       "; it never fires."));
        return false;
    }
    // Keeps a condition that stays true from restarting the state on every step.
    if (fromAnyState && !t.canTransitionToSelf && destination == _current.state) return false;
    if (t.hasExitTime && !ExitTimeReached(t.exitTime)) return false;
    return host.ConditionsHold(t);
}

bool AnimatorLayerPlayer::ExitTimeReached(float exitTime) const {
    const AnimatorState& s = StateOf(_current);
    double length = s.length();
    double now = length > 0.0 ? _current.time / length : (_current.ended ? 1.0 : 0.0);
    // Shifting by the exit time turns "passed it in some loop" into a change of whole number. With
    // exit time 0.75, going from 1.7 to 1.8 gives floors 0 and 1, so it fires; 1.8 to 1.9 gives 1
    // and 1, so it does not.
    if (s.loop() && exitTime < 1.0f) {
        double before = _current.lastFrom / length;
        return now > before && std::floor(before - exitTime) < std::floor(now - exitTime);
    }
    return now >= exitTime;
}

bool AnimatorLayerPlayer::Advance(Playback& p, float deltaTime, Host& host) {
    const AnimatorState& s = StateOf(p);
    double delta = static_cast<double>(deltaTime) * host.SpeedMultiplier(s) * s.speed;
    // Set before the early return, so a step without progress leaves an empty span and an exit
    // time already passed does not count again.
    p.lastFrom = p.time;
    if (!(delta > 0.0)) return true;  // time never runs backwards here
    double from = p.time;
    double to = from + delta;
    p.time = to;
    if (s.loop()) return AdvanceLooping(p, from, to, host);
    return AdvanceOnce(p, from, to, host);
}

bool AnimatorLayerPlayer::AdvanceOnce(Playback& p, double from, double to, Host& host) {
    if (p.ended) return true;
    const AnimatorState& s = StateOf(p);
    double length = s.length();
    bool reachesEnd = to >= length;
    if (s.motion) {
        for (const AnimationEvent& e : s.motion->events()) {
            // The span includes from but not to. Reaching the end lifts the upper limit, so an
            // event exactly at the clip's length still fires.
            bool inside = e.time >= from && (e.time < to || reachesEnd);
            if (inside && !host.OnClipEvent(_index, s, e)) return false;
        }
    }
    if (!reachesEnd) return true;
    // Set before the callback, because the player may be gone afterwards and because Info reads it
    // for a clip of zero length.
    p.ended = true;
    return host.OnClipEnd(_index, Info(p, host));
}

bool AnimatorLayerPlayer::AdvanceLooping(Playback& p, double from, double to, Host& host) {
    const AnimatorState& s = StateOf(p);
    double length = s.length();
    auto first = static_cast<long long>(std::floor(from / length));
    auto last = static_cast<long long>(std::floor(to / length));
    // Bounds the work after a huge step by reporting only the latest loops; p.time still holds the
    // full time.
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    // k is the loop number. For length 2 and a step from 3.5 to 4.5, loop 1 gives events from 1.5
    // on and the end at 4, then loop 2 gives events before 0.5.
    for (long long k = first; k <= last; ++k) {
        double start = static_cast<double>(k) * length;
        for (const AnimationEvent& e : s.motion->events()) {
            double at = start + e.time;
            if (at >= from && at < to && !host.OnClipEvent(_index, s, e)) return false;
        }
        double end = start + length;
        // Ends count in (from, to], so one landing exactly on to is reported now and not again
        // next step.
        if (end > from && end <= to && !host.OnClipEnd(_index, Info(p, host))) return false;
    }
    return true;
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Playback& p, Host& host) const {
    AnimatorStateInfo info;
    if (!_layer || p.state < 0) return info;
    const AnimatorState& s = StateOf(p);
    info.shortNameHash = s.nameHash();
    info.fullPathHash = s.fullPathHash();
    info.tagHash = s.tagHash();
    info.length = s.length();
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(p.time / info.length) : (p.ended ? 1.0f : 0.0f);
    info.speed = s.speed;
    info.speedMultiplier = host.SpeedMultiplier(s);
    info.loop = s.loop();
    return info;
}

AnimatorStateInfo AnimatorLayerPlayer::NextInfo(Host& host) const {
    return _inTransition ? Info(_next, host) : AnimatorStateInfo{};
}

}  // namespace engine

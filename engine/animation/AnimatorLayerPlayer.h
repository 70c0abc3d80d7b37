#pragma once
// Plays one layer of a controller: which state runs, how far it is, the transition under way.
// Each step first takes the first transition that may fire (transitions from any state before
// the current state's own, each list in order; none while a transition runs), then advances the
// current state (and the destination during a transition) and reports the clip events and clip
// ends that the played time passed, in time order. A state entered in a step plays that step's
// time, so a trigger set in Update fires its state's events at time 0 in the same frame.
#include <cstdint>
#include <unordered_set>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class AnimatorLayerPlayer {
public:
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool ConditionsHold(const AnimatorStateTransition& transition) = 0;
        virtual void ConsumeTriggers(const AnimatorStateTransition& transition) = 0;
        // The value of the state's speed parameter (1 when it has none).
        virtual float SpeedMultiplier(const AnimatorState& state) = 0;
        // Both return false when the step must stop at once (the animator changed or is gone).
        virtual bool OnClipEvent(int layer, const AnimatorState& state, const AnimationEvent& event) = 0;
        virtual bool OnClipEnd(int layer, const AnimatorStateInfo& ended) = 0;
    };

    // Enters the layer's default state at time 0.
    void Reset(const AnimatorControllerLayer* layer, int index);
    // Jumps to a state at a normalized time, dropping any transition.
    void Play(int state, float normalizedTime);
    // Blends into a state over seconds, starting it at a normalized time.
    void CrossFade(int state, float seconds, float normalizedOffset);
    // False when a host callback stopped the step; the player may be gone then.
    bool Step(float deltaTime, Host& host);

    bool playing() const { return _layer && _current.state >= 0; }
    bool inTransition() const { return _inTransition; }
    int currentState() const { return _current.state; }
    AnimatorStateInfo CurrentInfo(Host& host) const { return Info(_current, host); }
    AnimatorStateInfo NextInfo(Host& host) const;

private:
    static constexpr int kMaxLoopsPerStep = 256;

    struct Playback {
        int state = -1;
        double time = 0.0;      // seconds played at speed 1 (grows past the length)
        double lastFrom = 0.0;  // time before the last advance
        bool ended = false;     // a clip that does not loop reported its end
    };

    const AnimatorState& StateOf(const Playback& p) const { return *_layer->states[static_cast<size_t>(p.state)]; }
    AnimatorStateInfo Info(const Playback& p, Host& host) const;
    Playback Enter(int state, float normalizedTime) const;
    const AnimatorStateTransition* FindTransition(Host& host, int& destination);
    bool MayFire(const AnimatorStateTransition& t, int destination, bool fromAnyState, Host& host);
    bool ExitTimeReached(float exitTime) const;
    bool Advance(Playback& p, float deltaTime, Host& host);
    bool AdvanceOnce(Playback& p, double from, double to, Host& host);
    bool AdvanceLooping(Playback& p, double from, double to, Host& host);

    const AnimatorControllerLayer* _layer = nullptr;
    int _index = 0;
    Playback _current;
    Playback _next;
    bool _inTransition = false;
    float _transitionElapsed = 0.0f;
    float _transitionDuration = 0.0f;
    std::unordered_set<const AnimatorStateTransition*> _warned;
};

}  // namespace engine

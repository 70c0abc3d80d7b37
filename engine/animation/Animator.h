#pragma once
// Drives a controller's state machine from parameters that scripts set.
//
// Parameters are reached by name or by identifier (StringToHash of the name; see AnimatorHash.h).
// With a controller only its parameters exist: a name it lacks, or the wrong type, is logged once
// and ignored (reads give 0 / false). Without a controller any name is taken, typed by its first
// use. The damped SetFloat moves the value like a critically damped spring that settles in about
// dampTime (the smooth-damp rule); a plain SetFloat sets it at once and stops the spring.
// A trigger stays set until a transition that names it fires, or ResetTrigger.
//
// Each frame, after every Update, enabled animators on active objects step by Time::deltaTime()
// times speed. Clip events call, in this order: the event's own callback, the handlers added with
// AddEventHandler for its functionName (in the order added; a handler whose owner is destroyed is
// dropped), then onAnimationEvent. A named event that nobody handles is logged once. FireEvent
// delivers an event by hand, the same way, whether or not the animator runs.
// Disabling the animator (or its object) forgets its state: the next enable rebinds, unless
// keepAnimatorStateOnDisable is set.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorLayerPlayer.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Behaviour, private AnimatorLayerPlayer::Host {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Assigning rebinds: parameters take their defaults, every layer enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return _controller; }
    bool keepAnimatorStateOnDisable = false;

    void SetFloat(std::string_view name, float value) { WriteFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { WriteFloat(id, value, {}); }
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        WriteFloatDamped(StringToHash(name), value, dampTime, deltaTime, name);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime) {
        WriteFloatDamped(id, value, dampTime, deltaTime, {});
    }
    float GetFloat(std::string_view name) const { return ReadFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return ReadFloat(id, {}); }
    void SetBool(std::string_view name, bool value) { WriteBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { WriteBool(id, value, {}); }
    bool GetBool(std::string_view name) const { return ReadBool(StringToHash(name), name); }
    bool GetBool(int id) const { return ReadBool(id, {}); }
    void SetInteger(std::string_view name, int value) { WriteInt(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { WriteInt(id, value, {}); }
    int GetInteger(std::string_view name) const { return ReadInt(StringToHash(name), name); }
    int GetInteger(int id) const { return ReadInt(id, {}); }
    void SetTrigger(std::string_view name) { WriteTrigger(StringToHash(name), true, name); }
    void SetTrigger(int id) { WriteTrigger(id, true, {}); }
    void ResetTrigger(std::string_view name) { WriteTrigger(StringToHash(name), false, name); }
    void ResetTrigger(int id) { WriteTrigger(id, false, {}); }
    // Whether the trigger is set and waiting for a transition.
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    bool IsTriggerSet(int id) const;

    // Parameters back to their defaults, every layer to its default state at time 0.
    void Rebind();

    float speed() const { return _speed; }
    // Must be finite; 0 holds every state where it is.
    void SetSpeed(float value);

    // Layer -1 finds the state in any layer (the first that has it). The default normalized time
    // restarts the state unless it is already the one playing.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity()) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // Blends over normalizedTransitionDuration lengths of the current state.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedTimeOffset = 0.0f);
    bool HasState(int layer, int stateNameHash) const;

    int layerCount() const { return static_cast<int>(_layers.size()); }
    // An unknown layer is logged once and reads an empty info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer) const;

    // The handler takes `const AnimationEvent&` or nothing. With an owner, the handler goes away
    // with the owner.
    template <typename F>
    EventHandle AddEventHandler(std::string_view functionName, F&& handler, Object* owner = nullptr) {
        if constexpr (std::is_invocable_v<F&, const AnimationEvent&>) {
            return AddHandler(functionName, std::function<void(const AnimationEvent&)>(std::forward<F>(handler)),
                              owner);
        } else {
            return AddHandler(
                functionName, [h = std::forward<F>(handler)](const AnimationEvent&) mutable { h(); }, owner);
        }
    }
    void RemoveEventHandler(EventHandle handle);
    void RemoveEventHandlers(const Object* owner);
    void FireEvent(std::string_view functionName);
    void FireEvent(const AnimationEvent& event);

    Event<const AnimationEvent&> onAnimationEvent;
    // A clip played to its end: once for a clip that does not loop, at every loop otherwise.
    Event<int, const AnimatorStateInfo&> onClipEnded;

    // Steps the state machine by deltaTime (before speed). The animation system calls this.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct NamedHandler {
        uint64_t id = 0;
        int nameHash = 0;
        std::string name;
        bool hasOwner = false;
        Ref<Object> owner;
        std::function<void(const AnimationEvent&)> fn;
        bool removed = false;
    };

    using Value = AnimatorParameters::Value;
    using Type = AnimatorControllerParameterType;
    Value* Access(int id, Type type, std::string_view name, const char* call);
    const Value* Read(int id, Type type, std::string_view name, const char* call) const;
    void Warn(int id, int kind, std::string_view message) const;
    // The parameter warnings, out of line: building a message took the accessors a large frame on
    // every call, and they run many times a frame.
    [[gnu::cold, gnu::noinline]] void WarnMissing(int id, std::string_view name, const char* call,
                                                  const char* outcome) const;
    [[gnu::cold, gnu::noinline]] void WarnWrongType(int id, std::string_view name, const char* call, Type had,
                                                    Type wanted, const char* outcome) const;
    [[gnu::cold, gnu::noinline]] void WarnNotFinite(int id, std::string_view name, const char* what) const;
    void WriteFloat(int id, float value, std::string_view name);
    void WriteFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name);
    float ReadFloat(int id, std::string_view name) const;
    void WriteBool(int id, bool value, std::string_view name);
    bool ReadBool(int id, std::string_view name) const;
    void WriteInt(int id, int value, std::string_view name);
    int ReadInt(int id, std::string_view name) const;
    void WriteTrigger(int id, bool value, std::string_view name);

    // Finds the layer and state for Play and CrossFade; false (logged) when there is none.
    bool Locate(int stateNameHash, int& layer, int& state, const char* call);
    EventHandle AddHandler(std::string_view functionName, std::function<void(const AnimationEvent&)> fn, Object* owner);
    // False when the animator is gone, was disabled or jumped meanwhile.
    bool Deliver(const AnimationEvent& event, uint64_t generation);
    void Dispatch(const AnimationEvent& event);

    bool ConditionsHold(const AnimatorStateTransition& transition) override;
    void ConsumeTriggers(const AnimatorStateTransition& transition) override;
    float SpeedMultiplier(const AnimatorState& state) override;
    bool OnClipEvent(int layer, const AnimatorState& state, const AnimationEvent& event) override;
    bool OnClipEnd(int layer, const AnimatorStateInfo& ended) override;

    std::shared_ptr<const AnimatorController> _controller;
    AnimatorParameters _parameters;
    std::vector<AnimatorLayerPlayer> _layers;
    float _speed = 1.0f;
    uint64_t _generation = 0;
    bool _enabledBefore = false;

    std::vector<std::unique_ptr<NamedHandler>> _handlers;
    uint64_t _nextHandlerId = 0;
    int _dispatchDepth = 0;
    mutable std::unordered_set<int64_t> _warned;
};

}  // namespace engine

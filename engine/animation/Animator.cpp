// Sections: controller and lifecycle; parameters; states; the layer player's host; events.
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// Values must stay within 1 to 15, because Warn packs the kind into the low four bits of its key.
enum WarnKind { kMissing = 1, kWrongType, kNoHandler, kBadLayer, kNoState, kBadValue };

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Calls made by identifier carry no name, so their messages show the number: "#42" instead of
// "'Speed'".
std::string Label(int id, std::string_view name) { return name.empty() ? StrCat("#", id) : StrCat("'", name, "'"); }

}  // namespace

// ---------------------------------------------------------------- controller and lifecycle

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

// Raising the generation tells a step in progress, through Deliver or OnClipEnd, that its layers
// were replaced. The layers are cleared before the null check, so without a controller
// layerCount() is 0 and the layer range checks reject every index.
void Animator::Rebind() {
    ++_generation;
    _parameters.Reset(_controller.get());
    _layers.clear();
    if (!_controller) return;
    _layers.resize(static_cast<size_t>(_controller->layerCount()));
    for (int i = 0; i < _controller->layerCount(); ++i)
        _layers[static_cast<size_t>(i)].Reset(&_controller->layer(i), i);
}

void Animator::SetSpeed(float value) {
    if (!std::isfinite(value)) {
        Warn(0, kBadValue, "Animator::SetSpeed: the speed must be finite; kept the old speed.");
        return;
    }
    _speed = value;
}

void Animator::OnEnable() {
    // The first enable skips the rebind, so parameters set and states played before it survive.
    if (_enabledBefore && !keepAnimatorStateOnDisable) Rebind();
    _enabledBefore = true;
    AnimationSystem::Get().Register(*this);
}

void Animator::OnDisable() {
    // The generation changes even though Deliver also tests isActiveAndEnabled(): a handler that
    // disables and at once re-enables the animator would pass that test, yet the step under way
    // must still stop.
    ++_generation;
    if (AnimationSystem* system = AnimationSystem::Find()) system->Unregister(*this);
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(int id, int kind, std::string_view message) const {
    // One key per identifier and kind: id 3 with kBadLayer (4) gives 3 * 16 + 4 = 52. The set is
    // not cleared by Rebind, so a warning stays silent for the animator's lifetime once logged.
    int64_t key = (static_cast<int64_t>(id) << 4) | kind;
    if (_warned.insert(key).second) Log::Warning(message);
}

void Animator::WarnMissing(int id, std::string_view name, const char* call, const char* outcome) const {
    Warn(id, kMissing,
         StrCat("Animator::", call, " on '", gameObject()->name(), "': the controller has no parameter ",
                Label(id, name), outcome));
}

void Animator::WarnWrongType(int id, std::string_view name, const char* call, Type had, Type wanted,
                             const char* outcome) const {
    Warn(id, kWrongType,
         StrCat("Animator::", call, " on '", gameObject()->name(), "': parameter ", Label(id, name), " is ",
                TypeName(had), ", not ", TypeName(wanted), outcome));
}

void Animator::WarnNotFinite(int id, std::string_view name, const char* what) const {
    Warn(id, kBadValue, StrCat("Animator::SetFloat: ", what, Label(id, name), " must be finite; kept the old value."));
}

// Gives the slot to write, or null when the write must be dropped. Only an open parameter set
// creates a slot here, and the first write fixes its type: after SetFloat on a new name,
// SetInteger on the same name is logged and ignored.
Animator::Value* Animator::Access(int id, Type type, std::string_view name, const char* call) {
    Value* v = _parameters.Find(id);
    if (!v && _parameters.open()) return &_parameters.Add(id, type);
    if (!v) {
        WarnMissing(id, name, call, "; add it to the controller.");
        return nullptr;
    }
    if (v->type != type) {
        WarnWrongType(id, name, call, v->type, type, "; ignored.");
        return nullptr;
    }
    return v;
}

const Animator::Value* Animator::Read(int id, Type type, std::string_view name, const char* call) const {
    const Value* v = _parameters.Find(id);
    if (!v) {
        // An open set stays quiet about unknown names and, unlike Access, creates nothing, so a
        // read never fixes a parameter's type.
        if (!_parameters.open()) WarnMissing(id, name, call, "; read 0.");
        return nullptr;
    }
    if (v->type != type) {
        WarnWrongType(id, name, call, v->type, type, "; read 0.");
        return nullptr;
    }
    return v;
}

void Animator::WriteFloat(int id, float value, std::string_view name) {
    // Rejected before Access, so a bad value neither creates a parameter in an open set nor
    // reaches a transition's comparison.
    if (!std::isfinite(value)) {
        WarnNotFinite(id, name, "");
        return;
    }
    if (Value* v = Access(id, Type::Float, name, "SetFloat")) {
        v->f = value;
        v->dampVelocity = 0.0f;
    }
}

// Moves the value one step towards the target, so callers repeat the call each frame. The velocity
// lives in the parameter between calls; a plain SetFloat in between zeroes it and the motion
// starts again from rest.
void Animator::WriteFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name) {
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        WarnNotFinite(id, name, "value, damp time and delta time of ");
        return;
    }
    if (Value* v = Access(id, Type::Float, name, "SetFloat"))
        v->f = Mathf::SmoothDamp(v->f, value, v->dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::ReadFloat(int id, std::string_view name) const {
    const Value* v = Read(id, Type::Float, name, "GetFloat");
    return v ? v->f : 0.0f;
}

void Animator::WriteBool(int id, bool value, std::string_view name) {
    if (Value* v = Access(id, Type::Bool, name, "SetBool")) v->b = value;
}

bool Animator::ReadBool(int id, std::string_view name) const {
    const Value* v = Read(id, Type::Bool, name, "GetBool");
    return v && v->b;
}

void Animator::WriteInt(int id, int value, std::string_view name) {
    if (Value* v = Access(id, Type::Int, name, "SetInteger")) v->i = value;
}

int Animator::ReadInt(int id, std::string_view name) const {
    const Value* v = Read(id, Type::Int, name, "GetInteger");
    return v ? v->i : 0;
}

void Animator::WriteTrigger(int id, bool value, std::string_view name) {
    // Set and reset share this path; the call name is chosen only so that a warning names the
    // method the script used.
    if (Value* v = Access(id, Type::Trigger, name, value ? "SetTrigger" : "ResetTrigger")) v->b = value;
}

bool Animator::IsTriggerSet(int id) const {
    const Value* v = _parameters.Find(id);
    return v && v->type == Type::Trigger && v->b;
}

// ---------------------------------------------------------------- states

bool Animator::Locate(int stateNameHash, int& layer, int& state, const char* call) {
    if (!_controller) {
        Warn(stateNameHash, kNoState,
             StrCat("Animator::", call, " on '", gameObject()->name(), "': give the animator a controller first."));
        return false;
    }
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? layerCount() - 1 : layer;
    // The second bound covers a requested layer past the end: the loop doesn't run and the call
    // ends in the warning.
    for (int l = first; l <= last && l < layerCount(); ++l) {
        state = _controller->layer(l).FindState(stateNameHash);
        if (state >= 0) {
            layer = l;
            return true;
        }
    }
    Warn(stateNameHash, kNoState,
         StrCat("Animator::", call, " on '", gameObject()->name(), "': no state #", stateNameHash, " in ",
                layer < 0 ? "any layer" : StrCat("layer ", layer), " of '", _controller->name(), "'."));
    return false;
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return _controller && layer >= 0 && layer < layerCount() && _controller->layer(layer).FindState(stateNameHash) >= 0;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    int state = -1;
    if (!Locate(stateNameHash, layer, state, "Play")) return;
    AnimatorLayerPlayer& player = _layers[static_cast<size_t>(layer)];
    // The default time is minus infinity, so isfinite tells whether the caller gave one. Without a
    // time, replaying the current state does nothing unless a transition is under way, and the
    // generation stays put so a step in progress carries on.
    bool restart = std::isfinite(normalizedTime) || player.currentState() != state || player.inTransition();
    if (!restart) return;
    ++_generation;
    player.Play(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = -1;
    if (!Locate(StringToHash(stateName), layer, state, "CrossFade")) return;
    AnimatorLayerPlayer& player = _layers[static_cast<size_t>(layer)];
    // The player takes its blend time in seconds: 0.25 of a 2 second state gives 0.5. The length
    // is read before CrossFade changes the player's state.
    float sourceLength = player.CurrentInfo(*this).length;
    ++_generation;
    player.CrossFade(state, normalizedTransitionDuration * sourceLength, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTimeOffset) {
    int state = -1;
    if (!Locate(StringToHash(stateName), layer, state, "CrossFadeInFixedTime")) return;
    float length = _controller->layer(layer).states[static_cast<size_t>(state)]->length();
    ++_generation;
    // Here the duration is already in seconds and the offset is converted instead: 0.5 seconds
    // into a 2 second state is 0.25. A state of zero length starts at 0, which avoids dividing by
    // zero.
    _layers[static_cast<size_t>(layer)].CrossFade(state, seconds, length > 0.0f ? fixedTimeOffset / length : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (layer < 0 || layer >= layerCount()) {
        Warn(layer, kBadLayer,
             StrCat("Animator::GetCurrentAnimatorStateInfo on '", gameObject()->name(), "': no layer ", layer, "."));
        return {};
    }
    return _layers[static_cast<size_t>(layer)].CurrentInfo(*this);
}

// An unknown layer gives an empty info without a warning, unlike the current state's getter.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (layer < 0 || layer >= layerCount()) return {};
    return _layers[static_cast<size_t>(layer)].NextInfo(*this);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[static_cast<size_t>(layer)].inTransition();
}

void Animator::Evaluate(float deltaTime) {
    if (!_controller) return;
    // A handler may swap the controller; the one being stepped stays alive until we return.
    std::shared_ptr<const AnimatorController> keep = _controller;
    const float step = deltaTime * _speed;
    // Step returns false once a handler has destroyed, disabled, rebound or redirected this
    // animator. After that even _layers may be gone, so the loop must leave without reading any
    // member.
    for (size_t i = 0; i < _layers.size(); ++i)
        if (!_layers[i].Step(step, *this)) return;  // the animator changed or is gone: touch nothing
}

// ---------------------------------------------------------------- the layer player's host

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        const Value* v = _parameters.Find(c.parameterHash);
        if (!v) return false;
        bool number = v->type == Type::Float || v->type == Type::Int;
        // For bools and triggers this reads the unused integer, harmless because each numeric case
        // also tests the type.
        float x = v->type == Type::Float ? v->f : static_cast<float>(v->i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = (v->type == Type::Bool || v->type == Type::Trigger) && v->b;
                break;
            // IfNot takes bools only, so a transition can't wait for a trigger to be unset.
            case AnimatorConditionMode::IfNot:
                holds = v->type == Type::Bool && !v->b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number && x > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number && x < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v->type == Type::Int && x == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v->type == Type::Int && x != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears just the triggers this transition names, leaving others set for later transitions.
// Testing conditions has no side effects, so a trigger is spent only when this is called.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions)
        if (Value* v = _parameters.Find(c.parameterHash); v && v->type == Type::Trigger) v->b = false;
}

float Animator::SpeedMultiplier(const AnimatorState& state) {
    // A hash of 0 means the state has no speed parameter. One that is missing or isn't a float
    // also gives 1, so the state plays at normal speed.
    if (state.speedParameterHash() == 0) return 1.0f;
    const Value* v = _parameters.Find(state.speedParameterHash());
    return v && v->type == Type::Float ? v->f : 1.0f;
}

bool Animator::OnClipEvent(int, const AnimatorState&, const AnimationEvent& event) {
    return Deliver(event, _generation);
}

bool Animator::OnClipEnd(int layer, const AnimatorStateInfo& ended) {
    Ref<Animator> self(this);
    uint64_t generation = _generation;
    onClipEnded.Raise(layer, ended);
    // The order matters: self is tested first, because a listener may have destroyed the animator,
    // and then _generation can't be read.
    return self && generation == _generation && isActiveAndEnabled();
}

// ---------------------------------------------------------------- events

EventHandle Animator::AddHandler(std::string_view functionName, std::function<void(const AnimationEvent&)> fn,
                                 Object* owner) {
    auto h = std::make_unique<NamedHandler>();
    // Identifiers start at 1 and are never reused, so an old handle can't remove a newer handler.
    h->id = ++_nextHandlerId;
    h->nameHash = StringToHash(functionName);
    h->name = std::string(functionName);
    // Kept apart from the Ref, which reads as null both for a handler without an owner and for one
    // whose owner was destroyed. Only the latter is to be dropped.
    h->hasOwner = owner != nullptr;
    h->owner = owner;
    h->fn = std::move(fn);
    _handlers.push_back(std::move(h));
    return EventHandle{_nextHandlerId};
}

void Animator::RemoveEventHandler(EventHandle handle) {
    for (auto& h : _handlers)
        if (h->id == handle.id) h->removed = true;
    // While a dispatch is running, handlers are only marked: erasing would shift the indices of
    // its loop and could destroy the function being called. The outermost dispatch erases them
    // when it finishes.
    if (_dispatchDepth == 0) std::erase_if(_handlers, [](const auto& h) { return h->removed; });
}

void Animator::RemoveEventHandlers(const Object* owner) {
    // Without the hasOwner test, a null owner would match every handler added without one.
    for (auto& h : _handlers)
        if (h->hasOwner && h->owner.Get() == owner) h->removed = true;
    if (_dispatchDepth == 0) std::erase_if(_handlers, [](const auto& h) { return h->removed; });
}

void Animator::FireEvent(std::string_view functionName) {
    AnimationEvent event;
    event.functionName = std::string(functionName);
    Dispatch(event);
}

// Goes straight to Dispatch: an event fired by hand has no step to stop, so the generation check
// in Deliver isn't needed.
void Animator::FireEvent(const AnimationEvent& event) { Dispatch(event); }

// The generation is passed by value, fixing what it was before the handlers ran. If one calls Play
// or Rebind, the numbers differ and the false result stops the layer's step.
bool Animator::Deliver(const AnimationEvent& event, uint64_t generation) {
    Ref<Animator> self(this);
    Dispatch(event);
    return self && generation == _generation && isActiveAndEnabled();
}

void Animator::Dispatch(const AnimationEvent& event) {
    // Tested after each outside call, since any of them may destroy the animator; from then on no
    // member may be touched, not even to lower _dispatchDepth.
    Ref<Animator> self(this);
    bool handled = false;
    if (event.callback) {
        handled = true;
        event.callback();
        if (!self) return;
    }
    if (!event.functionName.empty()) {
        const int hash = StringToHash(event.functionName);
        ++_dispatchDepth;
        // The count is fixed first, so a handler added during this dispatch waits for the next
        // event. Adding may move the vector's storage, but each handler is held by pointer and
        // stays in place.
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            NamedHandler* h = _handlers[i].get();
            if (h->removed || h->nameHash != hash) continue;
            // Owners that have been destroyed are noticed here, when an event reaches their
            // handler. Such a handler doesn't count as handling the event, so the warning below
            // can still appear.
            if (h->hasOwner && !h->owner) {
                h->removed = true;
                continue;
            }
            handled = true;
            h->fn(event);
            if (!self) return;  // a handler destroyed the animator
        }
        // Handlers may fire events themselves, so the depth can exceed 1; marked entries are
        // erased only when the outermost loop is done with its indices.
        if (--_dispatchDepth == 0) std::erase_if(_handlers, [](const auto& h) { return h->removed; });
    }
    if (!onAnimationEvent.empty()) {
        handled = true;
        onAnimationEvent.Raise(event);
        if (!self) return;
    }
    // Events without a name are exempt, as no handler could be registered for them by name. The
    // key is the name's hash, so each unhandled name is reported separately.
    if (!handled && !event.functionName.empty())
        Warn(StringToHash(event.functionName), kNoHandler,
             StrCat("Animator on '", gameObject()->name(), "': animation event '", event.functionName,
                    "' has no handler; add one with AddEventHandler."));
}

}  // namespace engine

/*
 * Runs the current state's handlers on the engine's updates and changes state by calling the old
 * state's exit, then the new one's enter. InitializeFiniteStateMachine builds the state map and
 * must succeed before transitions can be added or requested, while SetStateHandlers works at
 * either time because handlers are also kept apart in _handlers. ChangeCurrentState checks a
 * request against the source state's list and replaces the current state after both handlers
 * return. A refused request returns false and leaves the state as it was.
 */
#pragma once
// Base of behaviours written as a state machine over an enumeration. Each state's handlers are
// registered with SetStateHandlers (missing ones do nothing); transitions are whitelisted per
// state. The enumeration needs a ZS_JSON_ENUM table: it gives the states in order and their names
// for the log.
//
//   enum class Mode { Idle, Walk };
//   ZS_JSON_ENUM(Mode, {Mode::Idle, "Idle"}, {Mode::Walk, "Walk"})
//   class Bob : public FiniteStateMachine<Mode> {
//       void Awake() override {
//           SetStateHandlers(Mode::Walk, {.frameStep = [this] { Step(); }});
//           InitializeFiniteStateMachine(Mode::Idle, false);
//           AddTransitionsToState(Mode::Idle, {Mode::Walk}, false);
//       }
//   };
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/storage/EnumNames.h"
#include "framework/core/extensions/TypeName.h"

namespace ZorvStudio {

template <typename TState>
class FiniteStateMachine : public engine::MonoBehaviour {
public:
    // Each slot may stay empty, since Run and Call test the function first. In a change, enter
    // gets the state being left and exit the state about to be entered.
    struct StateHandlers {
        std::function<void()> frameStep;
        std::function<void()> physicsStep;
        std::function<void()> lateStep;
        std::function<void(TState previous)> enter;
        std::function<void(TState next)> exit;
    };

    TState CurrentState() const { return _currentState; }

    // _current is null until initialisation succeeds, so earlier frames pass a null step and do
    // nothing.
    void Update() override { Run(_current ? &_current->handlers.frameStep : nullptr); }
    void FixedUpdate() override { Run(_current ? &_current->handlers.physicsStep : nullptr); }
    void LateUpdate() override { Run(_current ? &_current->handlers.lateStep : nullptr); }

protected:
    // Before or after initialisation; replaces the state's handlers.
    void SetStateHandlers(TState state, StateHandlers handlers) {
        // Kept here for CreateNewState to pick up, and written to the registered state too if
        // there is one; without that second write a change after initialisation would have no
        // effect.
        _handlers[state] = handlers;
        if (auto it = _states.find(state); it != _states.end()) it->second.handlers = std::move(handlers);
    }

    void InitializeFiniteStateMachine(TState initialState, bool debug) {
        if (_initialized) {
            engine::Log::Error("The FiniteStateMachine component on " + Type() + " is already initialized.");
            return;
        }
        // Set before the enter handler runs, so that handler can already use the methods that
        // require initialisation. The failure branch below clears it again, which lets a later
        // call retry.
        _initialized = true;
        _states.clear();
        // A value listed under two names is registered once; the rest go on being registered.
        for (const auto& entry : ZsEnumNames(TState{}).entries()) CreateNewState(entry.value, entry.name);
        auto it = _states.find(initialState);
        if (it == _states.end()) {
            engine::Log::Error(Type() + ": the initial state is missing from the enumeration's name table.");
            _initialized = false;
            return;
        }
        // Map nodes do not move on insertion, so this pointer stays valid until _states is
        // cleared, and the check at the top stops a second clear after success.
        _current = &it->second;
        _currentState = initialState;
        _inTransition = false;
        _debugMode = debug;
        // There is no previous state yet, so enter receives the initial state itself.
        Call(_current->handlers.enter, initialState);
        if (_debugMode) {
            engine::Log::Info("FiniteStateMachine : " + Type() + " initialized with " + Name(initialState) + " state.");
        }
    }

    // Targets add up over several calls, but forceTransition is overwritten by each call. A target
    // already listed is logged and skipped while the rest are still added; false means an
    // uninitialised machine or an unregistered source.
    bool AddTransitionsToState(TState source, const std::vector<TState>& targets, bool forceTransition) {
        if (!Initialized()) return false;
        auto it = _states.find(source);
        if (it == _states.end()) return false;
        State& state = it->second;
        state.forceTransition = forceTransition;
        for (TState target : targets) {
            if (std::find(state.transitions.begin(), state.transitions.end(), target) != state.transitions.end()) {
                engine::Log::Error("State: " + Name(source) + " already contains a transition for " + Name(target) +
                                   " in " + Type() + ".");
                continue;
            }
            state.transitions.push_back(target);
        }
        return true;
    }

    // With forceTransition set on the source state, the target only needs to be registered. If
    // Idle lists Walk alone, Idle to Idle is illegal unless that flag is set.
    bool IsLegalTransition(TState from, TState to) const {
        if (!_initialized) return false;
        auto source = _states.find(from);
        if (source == _states.end() || _states.find(to) == _states.end()) return false;
        const auto& list = source->second.transitions;
        return source->second.forceTransition || std::find(list.begin(), list.end(), to) != list.end();
    }

    // The forceTransition argument skips the whitelist for this call alone, and the target must
    // still be registered. A request made by an exit or enter handler during a change is refused,
    // because the first change has not finished.
    bool ChangeCurrentState(TState newState, bool forceTransition = false) {
        if (!Initialized()) return false;
        if (_inTransition) {
            if (_debugMode) {
                engine::Log::Warning(Type() + " requests transition to state " + Name(newState) +
                                     " when still transitioning.");
            }
            return false;
        }
        auto next = _states.find(newState);
        if (next == _states.end() || (!forceTransition && !IsLegalTransition(_currentState, newState))) {
            engine::Log::Error(Type() + " requests transition: " + Name(_currentState) + " -> " + Name(newState) +
                               " is not a defined transition.");
            return false;
        }
        if (_debugMode)
            engine::Log::Info(Type() + " transition: " + Name(_currentState) + " -> " + Name(newState) + ".");
        {
            // A throwing handler must not leave the machine stuck in transition.
            struct TransitionGuard {
                bool& flag;
                ~TransitionGuard() { flag = false; }
            };
            _inTransition = true;
            TransitionGuard guard{_inTransition};
            TState previous = _currentState;
            // Both handlers run before the state is replaced, so CurrentState() still gives the
            // old state inside them, and an exception from either leaves the machine in the old
            // state.
            Call(_current->handlers.exit, newState);
            Call(next->second.handlers.enter, previous);
            _current = &next->second;
            _currentState = newState;
        }
        return true;
    }

private:
    struct State {
        TState name;
        StateHandlers handlers;
        bool forceTransition = false;
        std::vector<TState> transitions;
    };

    bool Initialized() const {
        if (!_initialized) {
            engine::Log::Error(
                Type() + ": FiniteStateMachine is not initialized. You need to call InitializeFiniteStateMachine().");
        }
        return _initialized;
    }

    void CreateNewState(TState value, const std::string& name) {
        if (_states.count(value)) {
            engine::Log::Info("State " + name + " is already registered in " + Type() + ".");
            return;
        }
        auto handlers = _handlers.find(value);
        _states.emplace(value,
                        State{value, handlers == _handlers.end() ? StateHandlers{} : handlers->second, false, {}});
    }

    void Run(const std::function<void()>* step) {
        if (_initialized && step && *step) (*step)();
    }

    static void Call(const std::function<void(TState)>& handler, TState argument) {
        if (handler) handler(argument);
    }

    // The class is polymorphic, so typeid(*this) names the derived behaviour and the log shows
    // which machine is speaking.
    std::string Type() const { return DemangledTypeName(typeid(*this)); }
    static std::string Name(TState value) {
        auto name = ZsEnumNames(TState{}).Name(value);
        // A value outside the name table is logged as its number.
        return name ? std::string(*name) : engine::StrCat(static_cast<long long>(value));
    }

    std::map<TState, State> _states;
    std::map<TState, StateHandlers> _handlers;
    State* _current = nullptr;
    TState _currentState{};
    bool _inTransition = false;
    bool _initialized = false;
    bool _debugMode = false;
};

}  // namespace ZorvStudio

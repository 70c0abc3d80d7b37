/*
 * Keeps the application's state in a record owned by the current engine and raises an event when
 * pausing or focus sets it. Init connects the lifecycle relay's focus and quit events to
 * FocusChanged and Quit, which both go through SetPaused. Without an engine, queries return
 * defaults and changes are ignored.
 */
#include "framework/core/app/ApplicationBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "framework/core/app/ApplicationLifecycleRelay.h"

namespace ZorvStudio {

namespace {

struct ApplicationStateRecord final : engine::Subsystem {
    explicit ApplicationStateRecord(engine::Engine&) {}
    // The record only holds data, so it asks for no frame stage.
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
    engine::Event<ApplicationBehaviour::State> onStateChange;
    ApplicationBehaviour::State state = ApplicationBehaviour::State::Foreground;
    bool paused = false;
    bool initialised = false;
};

ApplicationStateRecord* Record() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<ApplicationStateRecord>() : nullptr;
}

}  // namespace

engine::Event<ApplicationBehaviour::State>& ApplicationBehaviour::OnApplicationStateChangeEvent() {
    if (ApplicationStateRecord* r = Record()) return r->onStateChange;
    static thread_local engine::Event<State> withoutEngine;  // never raised
    return withoutEngine;
}

ApplicationBehaviour::State ApplicationBehaviour::CurrentState() {
    ApplicationStateRecord* r = Record();
    return r ? r->state : State::Unknown;
}

bool ApplicationBehaviour::isPaused() {
    ApplicationStateRecord* r = Record();
    return r && r->paused;
}

void ApplicationBehaviour::Init() {
    ApplicationStateRecord* r = Record();
    if (!r || r->initialised) return;
    ApplicationLifecycleRelay* relay = ApplicationLifecycleRelay::Ensure();
    if (!relay) return;
    // Set only once a relay exists, so an Init that found none can be repeated, while a later one
    // cannot attach the handlers twice.
    r->initialised = true;
    relay->onFocusChanged.Attach([](bool hasFocus) { FocusChanged(hasFocus); });
    relay->onQuitting.Attach([] { Quit(); });
    r->onStateChange.Raise(r->state);
}

void ApplicationBehaviour::SetPaused(bool paused) {
    ApplicationStateRecord* r = Record();
    if (!r) return;
    r->paused = paused;
    r->state = paused ? State::Background : State::Foreground;
    r->onStateChange.Raise(r->state);
}

void ApplicationBehaviour::FocusChanged(bool hasFocus) { SetPaused(!hasFocus); }

void ApplicationBehaviour::Quit() {
    // Must come first, as it sets the state to Background. Listeners are told of Background; Quit
    // is only seen through CurrentState().
    SetPaused(true);
    if (ApplicationStateRecord* r = Record()) r->state = State::Quit;
}

}  // namespace ZorvStudio

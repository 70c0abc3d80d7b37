#pragma once
// Whether the application is in the foreground, in the background or quitting. The state event is
// raised once at Init and on every focus change; quitting raises Background (never Quit) and then
// leaves CurrentState at Quit. The state belongs to the current engine.
#include "engine/core/Event.h"

namespace ZorvStudio {

class ApplicationBehaviour {
public:
    enum class State { Unknown = 0, Foreground = 1, Background = 2, Quit = 3 };

    // Add and remove handlers through the event's Attach and Detach.
    static engine::Event<State>& OnApplicationStateChangeEvent();
    static State CurrentState();
    static bool isPaused();

    // Once per engine, after the first scene has loaded: follows focus and quitting from then on
    // and raises the event with the current state. Later calls do nothing.
    static void Init();
    static void FocusChanged(bool hasFocus);
    static void Quit();

private:
    static void SetPaused(bool paused);
};

}  // namespace ZorvStudio

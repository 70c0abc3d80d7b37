#pragma once
// Hands the engine's focus and quit hooks to code that is not a scene object. One hidden object per
// engine, kept across scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace ZorvStudio {

class ApplicationLifecycleRelay : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "ApplicationLifecycle";

    engine::Event<bool> onFocusChanged;
    engine::Event<> onQuitting;

    // The current engine's relay, made on first use; null without an engine or once quitting.
    static ApplicationLifecycleRelay* Ensure();

    void OnApplicationFocus(bool hasFocus) override { onFocusChanged.Raise(hasFocus); }
    void OnApplicationQuit() override { onQuitting.Raise(); }
};

}  // namespace ZorvStudio

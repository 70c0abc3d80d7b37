#pragma once
// The higher-layer parts the characters call, registered by them per engine: the developer
// panel's road fields and the onboarding's end event. An unregistered seam does nothing.
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"
#include "game/characters/IOnboardingEvents.h"

namespace Game::Scripts {

class CustomerRoad;

// The developer panel's three spawner-road fields.
class IRoadsPanel {
public:
    virtual ~IRoadsPanel() = default;
    virtual void SetRoads(CustomerRoad* first, CustomerRoad* second, CustomerRoad* third) = 0;
};

class CharacterSeams : public engine::Subsystem {
public:
    explicit CharacterSeams(engine::Engine&) {}

    void SetRoadsPanel(IRoadsPanel* panel) { _roadsPanel.Set(panel); }
    IRoadsPanel* roadsPanel() const { return _roadsPanel.Get(); }
    void SetOnboardingEvents(IOnboardingEvents* events) { _onboardingEvents.Set(events); }
    IOnboardingEvents* onboardingEvents() const { return _onboardingEvents.Get(); }

    // The current engine's seams, or null without an engine.
    static CharacterSeams* Current() {
        engine::Engine* engine = engine::Engine::Current();
        return engine ? &engine->GetSubsystem<CharacterSeams>() : nullptr;
    }

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    engine::WeakInterface<IRoadsPanel> _roadsPanel;
    engine::WeakInterface<IOnboardingEvents> _onboardingEvents;
};

}  // namespace Game::Scripts

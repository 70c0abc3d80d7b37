#pragma once
// The higher-layer parts the buildings call, registered by them per engine: the onboarding's
// guidance. An unregistered seam does nothing.
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"
#include "game/buildings/IOnboardingGuide.h"

namespace Game::Scripts {

class BuildingSeams : public engine::Subsystem {
public:
    explicit BuildingSeams(engine::Engine&) {}

    engine::WeakInterface<IOnboardingGuide> onboarding;

    // The current engine's seams, or null without an engine.
    static BuildingSeams* Current() {
        engine::Engine* engine = engine::Engine::Current();
        return engine ? &engine->GetSubsystem<BuildingSeams>() : nullptr;
    }

    // The guide; null when none is registered, and then logged unless `quiet` (the machine line
    // asks every shift, and a level may have no tutorial).
    static IOnboardingGuide* Guide(bool quiet = false);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace Game::Scripts

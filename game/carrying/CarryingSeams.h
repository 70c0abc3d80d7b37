#pragma once
// The higher-layer components the carrying code calls, per engine. A call through an unset link
// is logged with how to fix it and does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "game/carrying/CarryingInterfaces.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::ArcadeIdleSystem {

class CarryingSeams : public engine::Subsystem {
public:
    explicit CarryingSeams(engine::Engine&) {}

    engine::Ref<engine::Behaviour> onboarding;  // IOnboarding

    // The current engine's seams, or null without an engine.
    static CarryingSeams* Current();

    // Null when nothing implementing it is linked; logged once until one is (carried stacks ask on
    // every step, and a level may have no tutorial).
    static IOnboarding* Onboarding();
    // The current level's player references as the player hub.
    static IPlayerHub* PlayerHub();
    // The game managers' menu manager as the currency menu.
    static ICurrencyMenu* CurrencyMenu();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    bool _onboardingMissingLogged = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

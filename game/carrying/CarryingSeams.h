#pragma once
// The higher-layer components the carrying code calls, per engine, each registered by its
// implementer. A call through an unset link is logged with how to fix it and does nothing.
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"
#include "game/carrying/ICurrencyMenu.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/carrying/IPlayerHub.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::ArcadeIdleSystem {

class CarryingSeams : public engine::Subsystem {
public:
    explicit CarryingSeams(engine::Engine&) {}

    engine::WeakInterface<IOnboardingSteps> onboarding;
    engine::WeakInterface<ICurrencyMenu> currencyMenu;  // the menu manager

    // The current engine's seams, or null without an engine.
    static CarryingSeams* Current();

    // Null when nothing implementing it is linked; logged once until one is (carried stacks ask on
    // every step, and a level may have no tutorial).
    static IOnboardingSteps* Onboarding();
    // The current level's player references as the player hub.
    static IPlayerHub* PlayerHub();
    // The menu manager's currency floaters and counters.
    static ICurrencyMenu* CurrencyMenu();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    bool _onboardingMissingLogged = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

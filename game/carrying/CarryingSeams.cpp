/*
 * Static accessors find the current engine's subsystem and return the interface linked in it, or
 * null, so callers must test the result. The player hub isn't linked here: it is looked up through
 * the current level on each call, so it follows a level change.
 */
#include "game/carrying/CarryingSeams.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

using Game::Scripts::Managers::LinkedAs;

CarryingSeams* CarryingSeams::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<CarryingSeams>() : nullptr;
}

IOnboardingSteps* CarryingSeams::Onboarding() {
    CarryingSeams* seams = Current();
    if (!seams) return nullptr;
    if (IOnboardingSteps* found = seams->onboarding.Get()) {
        // Finding a link rearms the log, so losing it later is reported once more.
        seams->_onboardingMissingLogged = false;
        return found;
    }
    if (!seams->_onboardingMissingLogged) Game::Scripts::Managers::LogMissingLink("CarryingSeams.onboarding");
    seams->_onboardingMissingLogged = true;
    return nullptr;
}

IPlayerHub* CarryingSeams::PlayerHub() {
    auto* manager = Game::Scripts::Managers::LevelManager::Instance();
    auto* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) {
        engine::Log::Error("CarryingSeams.PlayerHub: no level is loaded, so there is no player hub.");
        return nullptr;
    }
    return LinkedAs<IPlayerHub>(level->playerRefs, "Level.playerRefs");
}

ICurrencyMenu* CarryingSeams::CurrencyMenu() {
    CarryingSeams* seams = Current();
    if (!seams) return nullptr;
    ICurrencyMenu* menu = seams->currencyMenu.Get();
    // Unlike the onboarding link, this one is logged on each call that finds it missing.
    if (!menu) Game::Scripts::Managers::LogMissingLink("CarryingSeams.currencyMenu");
    return menu;
}

}  // namespace ZorvStudio::ArcadeIdleSystem

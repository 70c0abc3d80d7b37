/*
 * Looks up the registered onboarding guide for the current engine. Callers must handle null; a
 * missing engine is not logged.
 */
#include "game/buildings/BuildingSeams.h"

#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

IOnboardingGuide* BuildingSeams::Guide(bool quiet) {
    BuildingSeams* seams = Current();
    if (!seams) return nullptr;
    IOnboardingGuide* guide = seams->onboarding.Get();
    if (!guide && !quiet) Managers::LogMissingLink("BuildingSeams.onboarding");
    return guide;
}

}  // namespace Game::Scripts

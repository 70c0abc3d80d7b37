/*
 * Forwards the event number unchanged to the analytics manager; without a manager nothing is sent.
 */
#include "services/attribution/AdjustEvents.h"

#include "game/state/analytics/AnalyticsManager.h"

namespace Game::Scripts {

void AdjustEvents::TriggerAdjustEvent(int type) {
    if (auto* analytics = Managers::AnalyticsManager::Instance()) analytics->SendAdjustEvents(type);
}

}  // namespace Game::Scripts

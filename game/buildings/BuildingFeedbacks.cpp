/*
 * Plays the linked feedback player through the haptic-enabled helper, and does nothing when no
 * player is linked.
 */
#include "game/buildings/BuildingFeedbacks.h"

#include "game/state/managers/FeedbackExtensions.h"

namespace Game::Scripts {

void BuildingFeedbacks::PlayAvailableFeedbacks() {
    if (engine::FeedbackPlayer* player = availableFeedbacks.Get())
        Managers::FeedbackExtensions::PlayFeedbacksHapticEnabled(*player);
}

}  // namespace Game::Scripts

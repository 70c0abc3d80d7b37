/*
 * Applies the saved switches to a sequence's steps right before playing it, so a changed setting
 * counts from the next play.
 */
#include "game/state/managers/FeedbackExtensions.h"

#include "game/state/saved/SavedSwitches.h"

namespace Game::Scripts::Managers {

void FeedbackExtensions::PlayFeedbacksHapticEnabled(engine::FeedbackPlayer& player) {
    // Haptic steps are left as they were; only the list overload switches them.
    player.SetStepsActive(engine::FeedbackStepKind::Sound, SoundSwitchOn());
    player.Play();
}

void FeedbackExtensions::PlayFeedbacksHapticEnabled(engine::FeedbackList& list) {
    list.SetStepsActive(engine::FeedbackStepKind::Haptic, HapticsSwitchOn());
    list.SetStepsActive(engine::FeedbackStepKind::Sound, SoundSwitchOn());
    list.Play();
}

}  // namespace Game::Scripts::Managers

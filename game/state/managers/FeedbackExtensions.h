#pragma once
// Plays designer-made feedback sequences with their sound (and, on the older list, haptic)
// steps switched by the saved switches.
#include "engine/platform/FeedbackSequence.h"

namespace Game::Scripts::Managers {

class FeedbackExtensions {
public:
    // Sound steps follow the sound switch.
    static void PlayFeedbacksHapticEnabled(engine::FeedbackPlayer& player);
    // Haptic steps follow the haptics switch, sound steps the sound switch.
    static void PlayFeedbacksHapticEnabled(engine::FeedbackList& list);
};

}  // namespace Game::Scripts::Managers

#pragma once
// The feedbacks played when a building becomes available.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/FeedbackSequence.h"

namespace Game::Scripts {

class BuildingFeedbacks : public engine::Behaviour {
public:
    engine::Ref<engine::FeedbackPlayer> availableFeedbacks;

    // Sound steps follow the saved sound switch.
    void PlayAvailableFeedbacks();
};

}  // namespace Game::Scripts

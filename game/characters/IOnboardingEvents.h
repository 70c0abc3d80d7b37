#pragma once
#include "engine/core/Event.h"

namespace Game::Scripts {

// The onboarding's end-of-tutorial event (the worker manager grants free workers then).
class IOnboardingEvents {
public:
    virtual ~IOnboardingEvents() = default;
    virtual engine::Event<>& onTutorialFinished() = 0;
};

}  // namespace Game::Scripts

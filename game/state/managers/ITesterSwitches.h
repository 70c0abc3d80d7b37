#pragma once
// The tester panel's switches as the analytics manager uses them; the panel implements this on
// its component and the scene links it to the analytics manager.
#include "engine/core/Event.h"

namespace Game::Scripts::Managers {

class ITesterSwitches {
public:
    virtual ~ITesterSwitches() = default;
    // Loads the saved switches and readies the panel; called once at start-up.
    virtual void Init() = 0;
    // True only on a tester device with the saved analytics-off switch set.
    virtual bool IsAnalyticsDisabled() const = 0;
    // True only on a tester device with the saved ads-off switch set.
    virtual bool IsAdsDisabled() const = 0;
    // Raised after a switch changed.
    virtual engine::Event<>& onSettingsChange() = 0;
};

}  // namespace Game::Scripts::Managers

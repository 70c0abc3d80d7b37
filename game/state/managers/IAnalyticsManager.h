/*
 * Lets the level manager report a restart click before reloading.
 */
#pragma once

namespace Game::Scripts::Managers {

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual void OnClickRestartButton() = 0;
};

}  // namespace Game::Scripts::Managers

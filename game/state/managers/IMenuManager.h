#pragma once

namespace Game::Scripts::Managers {

class IMenuManager {
public:
    virtual ~IMenuManager() = default;
    virtual void SetActiveCanvases(bool state) = 0;
    // Shakes the money counter: the player stands in a payment zone and cannot pay.
    virtual void ShakeMoney() = 0;
};

}  // namespace Game::Scripts::Managers

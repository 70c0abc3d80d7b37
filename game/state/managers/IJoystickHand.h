#pragma once

namespace Game::Scripts::Managers {

// A tutorial hand of the start-up screens.
class IJoystickHand {
public:
    virtual ~IJoystickHand() = default;
    virtual void EnableHand(bool state) = 0;
};

}  // namespace Game::Scripts::Managers

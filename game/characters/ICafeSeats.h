#pragma once

namespace Game::Scripts {

class IPlate;

// The café customer manager's seat list.
class ICafeSeats {
public:
    virtual ~ICafeSeats() = default;
    // The seat becomes free for arriving customers.
    virtual void AddAvailablePlate(IPlate& plate) = 0;
};

}  // namespace Game::Scripts

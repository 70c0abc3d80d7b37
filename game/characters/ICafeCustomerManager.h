#pragma once

namespace Game::Scripts {

// The café's customer seating, opened by the receptionist.
class ICafeCustomerManager {
public:
    virtual ~ICafeCustomerManager() = default;
    virtual void SetReceptionState(bool state) = 0;
    // The café was bought or loads bought: queues open and customers start coming (once).
    virtual void Init() = 0;
    // The café was just bought: the next customer to leave the queue counts as the tutorial's.
    virtual void CafeUnlockedEvent() = 0;
};

}  // namespace Game::Scripts

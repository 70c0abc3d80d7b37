#pragma once

namespace Game::Scripts {

class CafeCustomerManager;

// A VIP customer as the café queue sees it: dequeued to a seat, reset, put back in line. It sits
// beside its room customer's brain.
class IVipQueueBrain {
public:
    virtual ~IVipQueueBrain() = default;
    // Hands the VIP to its room customer, which takes a free seat.
    virtual void OnDequeue(CafeCustomerManager& manager) = 0;
    // Back at its start on the path, its request emptied and hidden.
    virtual void ResetBrain() = 0;
    // Back into its controller's list of available VIPs.
    virtual void CheckQueue() = 0;
};

}  // namespace Game::Scripts

#pragma once

namespace ZorvStudio::ArcadeIdleSystem {
class SnapZone;
}  // namespace ZorvStudio::ArcadeIdleSystem

namespace Game::Scripts {

class ICafeCustomerManager;

// The café reception offer.
class ICafeReception {
public:
    virtual ~ICafeReception() = default;
    // The zone at the reception desk; null when none.
    virtual ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const = 0;
    virtual ICafeCustomerManager* cafeCustomerManager() const = 0;
    // Whether the receptionist is hired (read from the save once, then kept).
    virtual bool GetIsBought() = 0;
    // Hires the receptionist: it walks to its desk and the hire is saved.
    virtual void GetReward() = 0;
    // Sends the receptionist offer's show event unless the receptionist was already granted.
    virtual void CheckShowKey() = 0;
};

}  // namespace Game::Scripts

#pragma once

namespace Game::Scripts {

// An offer that starts counting once the café is open (the VIP controller, the money vacuumer).
class ICafeUnlockListener {
public:
    virtual ~ICafeUnlockListener() = default;
    virtual void OnBuildingUnlocked() = 0;
};

}  // namespace Game::Scripts

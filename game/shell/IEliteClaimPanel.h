#pragma once

namespace Game::Scripts {

// The periodic elite claim inside the shop, told each time the shop opens.
class IEliteClaimPanel {
public:
    virtual ~IEliteClaimPanel() = default;
    virtual void OnShow() = 0;
    // Developer cheat: the claim date is now; the panel re-checks shortly after.
    virtual void CheatTime() = 0;
};

}  // namespace Game::Scripts

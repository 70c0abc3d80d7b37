#pragma once

namespace Game::Scripts {

// The periodic elite claim inside the shop, told each time the shop opens.
class IEliteClaimPanel {
public:
    virtual ~IEliteClaimPanel() = default;
    virtual void OnShow() {}
    // Developer cheat: the claim date is now; the panel re-checks shortly after.
    virtual void CheatTime() {}
};

}  // namespace Game::Scripts

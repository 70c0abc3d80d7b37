#pragma once

namespace Game::Scripts {

// The periodic elite claim inside the shop, told each time the shop opens.
class IEliteClaimPanel {
public:
    virtual ~IEliteClaimPanel() = default;
    virtual void OnShow() {}
};

}  // namespace Game::Scripts

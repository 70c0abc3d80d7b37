#pragma once
#include "engine/core/Event.h"

namespace Game::Scripts {

// One hire row of the staff screen.
class ICharacterUpgradeView {
public:
    virtual ~ICharacterUpgradeView() = default;
    // Raised when the buy button is clicked (before the payment) and by a free upgrade.
    virtual engine::Event<ICharacterUpgradeView*>& onBuyButtonClick() = 0;
    // Raised after a watched advertisement's free upgrade succeeded.
    virtual engine::Event<ICharacterUpgradeView*>& onRewardedButtonClick() = 0;
    // Raises the row's level by one for free.
    virtual void GetFreeUpgrade() = 0;
};

}  // namespace Game::Scripts

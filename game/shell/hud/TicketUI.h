#pragma once
// The ticket counter: tells the counters' controller about each change, and pops its container.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/shell/hud/CurrencyUI.h"

namespace Game::Scripts {

class TicketUI : public CurrencyUI {
public:
    engine::Ref<engine::Transform> container;

    // Called by a ticket piece before it flies.
    void InitFirstTime() {}
    void Animate();

protected:
    void OnCurrencyChanged() override;
};

}  // namespace Game::Scripts

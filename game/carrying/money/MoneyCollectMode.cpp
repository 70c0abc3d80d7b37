/*
 * Turns the player hub's collect type into an index and, for jumping, a copy of the hub's jump
 * settings.
 */
#include "game/carrying/money/MoneyCollectMode.h"

#include <stdexcept>

#include "game/carrying/CarryingSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

MoneyCollectMode MoneyCollectMode::Read() {
    MoneyCollectMode mode;
    IPlayerHub* hub = CarryingSeams::PlayerHub();
    if (!hub) return mode;
    switch (hub->moneyCollectType()) {
        case MoneyCollectType::UIFloater:
            // No jump happens in this mode, so the jump fields keep their defaults.
            mode.typeIndex = 1;
            return mode;
        case MoneyCollectType::Jump:
            mode.typeIndex = 0;
            mode.moneyJumpPoint = hub->moneyPoint();
            mode.jumpDuration = hub->moneyJumpDuration();
            mode.jumpPower = hub->moneyJumpPower();
            mode.jumpEase = hub->moneyJumpEase();
            mode.destroyEase = hub->moneyDestroyEase();
            return mode;
    }
    // Reached when the hub's value matches neither case, as both of them return.
    throw std::out_of_range("moneyCollectType");
}

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// The wallet's events: its link, or the component on its object.
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

inline ZorvStudio::ArcadeIdleSystem::IdleEvents* WalletEvents(ZorvStudio::ArcadeIdleSystem::IdleInventory* wallet) {
    if (!wallet) return nullptr;
    if (auto* linked = wallet->events.Get()) return linked;
    return wallet->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleEvents>();
}

}  // namespace Game::Scripts

#pragma once
// The wallet as the first scene builds it, for every game test folder: its references and events
// are on the object before the wallet wakes, so creation migrates, loads and matches as in play.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"

namespace game_testing {

// A catalogue currency with only its id.
std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> MakeCurrency(const std::string& id);

struct WalletParts {
    // Made from their ids when left null.
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> money{}, diamond{}, ticket{}, pizza{};
    // The catalogue's currency list; empty means the four above.
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency>> currencies{};
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem>> characters{};
    // The readiness counter the wallet reports to; none: its report is logged and skipped.
    ZorvStudio::ArcadeIdleSystem::IReadinessCounter* splash = nullptr;
};

struct Wallet {
    ZorvStudio::ArcadeIdleSystem::IdleInventory* inventory = nullptr;
    ZorvStudio::ArcadeIdleSystem::IdleReferences* references = nullptr;
    ZorvStudio::ArcadeIdleSystem::IdleEvents* events = nullptr;
};

// Builds the object named "Wallet" and wakes it.
Wallet MakeWallet(WalletParts parts);

}  // namespace game_testing

#pragma once
// What the saved records and the remote values tell the wallet, declared below all three so they
// need not include the wallet (which includes them). Defined with the wallet.

namespace engine {
class Behaviour;
}

namespace ZorvStudio::ArcadeIdleSystem {

// A building's level went up: the wallet raises its building-level event.
void TellWalletBuildingLevelUpgrade(engine::Behaviour* building);
// The remote values were applied: the wallet merges the remote tables into its saved state.
void TellWalletRemoteConfigApplied();

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// How collected money reaches the wallet, for the whole level: the note jumps to the player's money
// point and credits on landing, or an icon flies to the HUD counter and credits there.
enum class MoneyCollectType { Jump = 0, UIFloater = 1 };

}  // namespace ZorvStudio::ArcadeIdleSystem

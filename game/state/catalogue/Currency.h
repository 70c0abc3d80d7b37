#pragma once
// Wallet currencies ("money", "diamond", "ticket") and carried goods. Compared by identity.
#include "game/state/catalogue/IdleItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

class Currency : public IdleItem {};

}  // namespace ZorvStudio::ArcadeIdleSystem

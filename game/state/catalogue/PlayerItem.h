#pragma once
#include "game/state/catalogue/CharacterItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

class PlayerItem : public CharacterItem {
public:
    float collectRadius = 0.0f;  // base radius of the money magnet
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#pragma once
// The level's way of collecting money, read once from the player hub by the money components.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/carrying/MoneyCollectType.h"

namespace ZorvStudio::ArcadeIdleSystem {

struct MoneyCollectMode {
    int typeIndex = 0;  // 0 Jump, 1 UIFloater
    engine::Ref<engine::Transform> moneyJumpPoint;
    float jumpDuration = 0.25f;
    float jumpPower = 1.0f;
    engine::Ease jumpEase = engine::Ease::OutCubic;
    engine::Ease destroyEase = engine::Ease::OutBack;

    // From the current level's player hub; a type other than Jump and UIFloater throws
    // std::out_of_range. Without a hub: Jump, nowhere to jump to.
    static MoneyCollectMode Read();
};

}  // namespace ZorvStudio::ArcadeIdleSystem

/*
 * Adds steering values and a work time to a character, whose movement speed and capacity it
 * inherits.
 */
#pragma once
#include "game/state/catalogue/CharacterItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

class WorkerItem : public CharacterItem {
public:
    float acceleration = 5.0f;
    float angularSpeed = 720.0f;
    float stoppingDistance = 0.1f;
    float workTime = 0.0f;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

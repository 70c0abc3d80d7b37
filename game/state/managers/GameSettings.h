#pragma once
#include <string_view>

#include "engine/core/Vector2.h"
#include "framework/core/events/BaseSettings.h"

namespace ZorvStudio::ArcadeIdleSystem {

class GameSettings : public BaseSettings<GameSettings> {
public:
    static constexpr std::string_view kAssetName = "GameSettings";

    // Player (for the runner game)
    engine::Vector2 playerTransformClamp;
    float followerSpeed = 0.0f;
    float relativeFollowDelay = 0.0f;
    float relativeSwipeSensibility = 0.0f;
    float relativeSwipeDeadZone = 0.0f;
    float playerFollowDelay = 0.0f;

    // Third-person player (joystick movement)
    float thirdPersonForwardSpeed = 5.0f;
    float thirdPersonMaxDegreeDelta = 720.0f;  // degrees of turning per second

    // Character settings
    float zoneDelay = 0.75f;                 // before drop and locked zones show or hide
    float characterZoneWaitDuration = 1.0f;  // standing in a storage trigger before the stack acts
};

}  // namespace ZorvStudio::ArcadeIdleSystem

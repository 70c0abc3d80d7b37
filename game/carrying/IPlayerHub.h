#pragma once
#include "engine/tween/Ease.h"
#include "game/carrying/MoneyCollectType.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace ZorvStudio::ArcadeIdleSystem {

class ICarryingCharacter;

// The level's player hub (player references with the player brain).
class IPlayerHub {
public:
    virtual ~IPlayerHub() = default;
    // The player's character; null when the hub has none yet.
    virtual ICarryingCharacter* character() const = 0;
    virtual bool IsPlayerVisible() const = 0;
    // The player brain stands still (no joystick input).
    virtual bool IsPlayerStopped() const = 0;

    // The money settings: how notes reach the player, where, and with which jump; no point means
    // notes jump where they are.
    virtual MoneyCollectType moneyCollectType() const = 0;
    virtual engine::Transform* moneyPoint() const = 0;
    virtual float moneyJumpDuration() const = 0;
    virtual float moneyJumpPower() const = 0;
    virtual engine::Ease moneyJumpEase() const = 0;
    virtual engine::Ease moneyDestroyEase() const = 0;
    // The player's income factor, at least 1.
    virtual float MoneyMultiplier() const = 0;
    virtual engine::Camera* mainCam() const = 0;
    // The object that carries the player brain.
    virtual engine::GameObject* playerBrainObject() const = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

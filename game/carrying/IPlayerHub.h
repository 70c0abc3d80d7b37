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

    // The money settings; until a hub has them: Jump to no point (notes jump where they are), a
    // multiplier of 1, no camera.
    virtual MoneyCollectType moneyCollectType() const { return MoneyCollectType::Jump; }
    virtual engine::Transform* moneyPoint() const { return nullptr; }
    virtual float moneyJumpDuration() const { return 0.25f; }
    virtual float moneyJumpPower() const { return 1.0f; }
    virtual engine::Ease moneyJumpEase() const { return engine::Ease::OutCubic; }
    virtual engine::Ease moneyDestroyEase() const { return engine::Ease::OutBack; }
    // The player's income factor, at least 1.
    virtual float MoneyMultiplier() const { return 1.0f; }
    virtual engine::Camera* mainCam() const { return nullptr; }
    // The object that carries the player brain.
    virtual engine::GameObject* playerBrainObject() const { return nullptr; }
};

}  // namespace ZorvStudio::ArcadeIdleSystem

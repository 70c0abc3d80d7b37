/*
 * Answers each query of the hub straight from one public field and computes nothing. A test can
 * therefore change a field at any moment and the next query sees the new value. The defaults
 * describe a visible player that stands still, with no character, money point, brain object or
 * camera assigned, so a test sets just what its subject reads.
 */
#pragma once
// The level's player hub for tests: a player (any carrying character; none by default), its
// visibility and stillness, and the money settings, each a plain field.
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IPlayerHub.h"

namespace game_testing {

class FakePlayerHub : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IPlayerHub {
public:
    // Held through a weak reference, so the hub does not own the character; the test must keep it
    // alive for as long as character() should answer it.
    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::ICarryingCharacter> player;
    bool visible = true;
    bool playerStopped = true;
    float multiplier = 1.0f;
    ZorvStudio::ArcadeIdleSystem::MoneyCollectType type = ZorvStudio::ArcadeIdleSystem::MoneyCollectType::Jump;
    engine::Ref<engine::Transform> point;
    engine::Ref<engine::GameObject> brain;
    // A short but nonzero jump: a test that waits for the money to land must step past this time
    // or set its own.
    float jumpDuration = 0.25f;
    float jumpPower = 1.0f;
    engine::Ease jumpEase = engine::Ease::OutCubic;
    engine::Ease destroyEase = engine::Ease::OutBack;
    engine::Ref<engine::Camera> camera;

    ZorvStudio::ArcadeIdleSystem::ICarryingCharacter* character() const override { return player.Get(); }
    bool IsPlayerVisible() const override { return visible; }
    bool IsPlayerStopped() const override { return playerStopped; }
    ZorvStudio::ArcadeIdleSystem::MoneyCollectType moneyCollectType() const override { return type; }
    engine::Transform* moneyPoint() const override { return point.Get(); }
    float MoneyMultiplier() const override { return multiplier; }
    engine::GameObject* playerBrainObject() const override { return brain.Get(); }
    float moneyJumpDuration() const override { return jumpDuration; }
    float moneyJumpPower() const override { return jumpPower; }
    engine::Ease moneyJumpEase() const override { return jumpEase; }
    engine::Ease moneyDestroyEase() const override { return destroyEase; }
    engine::Camera* mainCam() const override { return camera.Get(); }
};

}  // namespace game_testing

#pragma once
// What the road customers and couriers call in their neighbours: the money pile that turns a
// payment into notes, and the drink producer's single drink.
#include "engine/core/Transform.h"

namespace Game::Scripts {

// A money pile: launches `amount` notes (times the player's money multiplier when asked) from the
// payer's position.
class IMoneySpawner {
public:
    virtual ~IMoneySpawner() = default;
    virtual void SpawnMoney(engine::Transform& payer, bool useMultiplier, int amount) = 0;
};

}  // namespace Game::Scripts

namespace engine {
class Animator;
}

namespace Game::Scripts {

// A seasonal customer model: found on its pooled copy, attached to the customer it dresses.
class IHalloweenCharacter {
public:
    virtual ~IHalloweenCharacter() = default;
    virtual engine::Animator* animator() const = 0;
    virtual void Init(engine::Transform& customer) = 0;
};

}  // namespace Game::Scripts

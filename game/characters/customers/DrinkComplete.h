#pragma once
// A drink point: where a road customer fetches its drinks from the drink producer.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneySpawner.h"

namespace Game::Scripts {

class DrinkComplete : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> producer;  // IProducer
    engine::Ref<engine::Transform> customerPoint;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner> moneySpawner;

    // Registers the point once its building is unlocked.
    void OnPersistUnlocked();
    // One new drink from the producer; null without one.
    ZorvStudio::ArcadeIdleSystem::ResourceItem* SpawnResource();
};

}  // namespace Game::Scripts

/*
 * Links a drink point to the customer manager and to its producer: unlocking reports the point to
 * the manager, and a request for a drink is passed on to the producer.
 */
#include "game/characters/customers/DrinkComplete.h"

#include "game/carrying/IProducer.h"
#include "game/characters/customers/CustomerManager.h"

namespace Game::Scripts {

void DrinkComplete::OnPersistUnlocked() {
    if (auto* manager = CustomerManager::Instance()) manager->EnableDrinkProduce(*this);
}

ZorvStudio::ArcadeIdleSystem::ResourceItem* DrinkComplete::SpawnResource() {
    // The field holds a plain Behaviour, so the cast finds its IProducer side; an unset reference
    // and a behaviour of another kind both end in null.
    auto* made = dynamic_cast<ZorvStudio::ArcadeIdleSystem::IProducer*>(producer.Get());
    return made ? made->SpawnResource() : nullptr;
}

}  // namespace Game::Scripts

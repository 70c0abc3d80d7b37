/*
 * Start looks up the pick-up's catalogue entry, and the player's touch credits valueOfCollectible
 * through the manager.
 */
#include "templates/runner/Collectible.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "templates/runner/CollectibleManager.h"

namespace Game::Scripts::Runner {

void Collectible::Start() {
    if (CollectibleManager* manager = CollectibleManager::Instance()) collectableItem = manager->ItemOf(type);
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    // Without a manager the value is not counted, yet the pick-up is still destroyed.
    if (CollectibleManager* manager = CollectibleManager::Instance()) manager->AddAmount(valueOfCollectible, type);
    engine::Object::Destroy(gameObject());
}

}  // namespace Game::Scripts::Runner
